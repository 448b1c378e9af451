#pragma once
// How the stand-in advertisement network behaves: a settings document ("Settings/AdNetwork" under the
// assets) read once at start, and changed by tests and the runner's --ads flag. The defaults make every
// advertisement ready shortly after it is requested, so the game is playable. A field of the wrong type
// or out of its range keeps its default and is reported in one line, "file: /json/pointer: fault".
//
//   {"fillRate": 1.0, "loadDelaySeconds": 0.5, "adSeconds": 5, "showFails": false, "autoClose": false,
//    "bannerHeight": 150, "revenue": 0.0012, "platform": "InkguardTestAds", "network": "InkguardHouseAds",
//    "seed": 1,
//    "failureSequence": {"interstitial": ["fail", "nofill", "fill"], "rewarded": [], "appOpen": [],
//                        "banner": []}}

#include "engine/core/fields.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

/// The four advertisement formats.
enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3 };
/// The format as advertisement reports name it ("INTER", "REWARDED", "BANNER", "APPOPEN").
std::string_view AdFormatName(AdFormat format);

/// What one load request ends with.
enum class AdLoadOutcome { Fill, NoFill, Fail };

/// The network's behaviour.
struct AdNetworkSettings {
    double fillRate = 1.0;         // share of loads that fill once a format's sequence is used up
    float loadDelaySeconds = 0.5f; // real seconds from a request to its answer
    float adSeconds = 5.0f;        // countdown of a full-screen advertisement, in real seconds
    bool showFails = false;        // loaded advertisements fail to display
    bool autoClose = false;        // a full-screen advertisement closes itself when its countdown ends
    float bannerHeight = 150.0f;   // the banner strip's height in units of the 1080x1920 reference screen
    double revenue = 0.0012;       // USD paid per impression
    std::string platform = "InkguardTestAds";                  // the network's own name in revenue reports
    std::string network = "InkguardHouseAds";                  // the source that filled, in revenue reports
    std::uint32_t seed = 1;                                    // draws against fillRate repeat exactly
    std::array<std::vector<AdLoadOutcome>, 4> failureSequence; // per format: the first loads' outcomes

    /// The longest delay or countdown a document may ask for, in seconds.
    static constexpr double kMaxSeconds = 3600;

    /// The settings a document describes; each faulty field keeps its default and logs one warning
    /// naming `file` and the field's JSON pointer (a document that is no object gives the defaults).
    /// Beyond its type a field must lie in range: fillRate 0..1, loadDelaySeconds and adSeconds
    /// 0..kMaxSeconds, bannerHeight 0..960 (half the reference screen), revenue not negative. An unknown
    /// key (a misspelt one) is reported the same way and ignored.
    static AdNetworkSettings FromJson(const Json& document, const std::string& file);
    /// Reads the settings document from the assets; the defaults (and a warning) when it is missing or not
    /// JSON, and for each faulty field as FromJson says.
    static AdNetworkSettings Load(std::string_view resourcePath = "Settings/AdNetwork");
};

} // namespace engine::sdk
