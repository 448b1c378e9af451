#pragma once
// The stand-in advertisement network. It serves the four formats the game's mediation layer asks for,
// shows full-screen advertisements as its own overlay over the game (a card with a countdown and a
// close button) and reports what happened through the callbacks given with each load:
//
//   auto& ads = engine::sdk::AdNetwork::Instance();
//   ads.Load(AdFormat::Rewarded, "unit", {.loaded = ..., .loadFailed = ..., .rewardGranted = ..., .hidden =
//   ...});
//   ... later, once loaded:
//   ads.Show(AdFormat::Rewarded, "unit");
//
// Loads answer after the settings' delay in real seconds, filled or failed as the settings say
// (ad_network_settings.h). A rewarded advertisement grants its reward only when its countdown has run
// out; closing it earlier forfeits the reward. The network never touches the game's clock: pausing
// game time while an advertisement covers the game is the caller's business, as with a real network.
// Everything runs on the main thread; the network advances with the frame loop.

#include "engine/sdk/ad_network_settings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::sdk {

/// What a callback is told about an advertisement.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;      // the advertisement unit it was loaded for
    std::string platform;  // the network's name
    std::string network;   // the source that filled it
    std::string placement; // the placement it was shown at, if given
    double revenue = 0;    // USD, in revenue callbacks
};

/// Why a load or a show failed.
enum class AdErrorCode { NoFill = 204, NetworkError = -1000, NotReady = -24, DisplayFailed = -23 };
/// The code's name as logged ("NoFill", "NetworkError", ...).
std::string_view AdErrorCodeName(AdErrorCode code);

/// A failure with its code and message.
struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

/// The notifications of one loaded advertisement; any may be left empty.
struct AdCallbacks {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const AdInfo&, const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, const AdError&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> rewardGranted;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&)> revenuePaid;
};

/// The process-wide stand-in network.
class AdNetwork {
public:
    /// The network.
    static AdNetwork& Instance();

    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// Replaces the behaviour (restarts the failure sequences and the fill draws).
    void Configure(const AdNetworkSettings& settings);
    /// The behaviour in force.
    const AdNetworkSettings& Settings() const;

    /// Starts the network; `onInitialised` runs from the next frame.
    void Initialise(std::function<void()> onInitialised);
    /// True once initialised.
    bool IsInitialised() const;

    /// Requests an advertisement for a unit; its callbacks hear the outcome after the load delay.
    void Load(AdFormat format, const std::string& unit, AdCallbacks callbacks);
    /// True when an advertisement of that format is loaded for the unit and not yet shown.
    bool IsReady(AdFormat format, std::string_view unit) const;
    /// Shows the loaded full-screen advertisement of a unit; false (and displayFailed) when none can show.
    bool Show(AdFormat format, std::string_view unit, std::string_view placement = {});
    /// True while a full-screen advertisement covers the game.
    bool IsShowing() const;
    /// Real seconds left on the open advertisement's countdown (0 when none is open).
    float Remaining() const;
    /// Closes the open advertisement as its close button does; false when none is open.
    bool Close();
    /// Taps the open advertisement's card.
    void Click();

    /// Shows a banner for the unit at the bottom of the screen; revenue is reported at once.
    void ShowBanner(const std::string& unit, AdCallbacks callbacks);
    /// Hides the banner.
    void HideBanner();
    /// True while the banner is on screen.
    bool IsBannerShowing() const;
    /// How far the banner reaches up from the bottom edge, in logical screen pixels (0 while none shows),
    /// so that screens keep their buttons above it.
    float BannerScreenHeight() const;
    /// The same as a share of the screen's height (0..1).
    float BannerScreenFraction() const;

    /// Advances loads and the countdown by `realSeconds` (the frame loop calls this every frame).
    void Tick(float realSeconds);
    /// Forgets every load, shown advertisement and setting (tests).
    void Reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::sdk
