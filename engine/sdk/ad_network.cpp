/*
 * Simulates an advertisement network on top of the frame loop. A load waits in a pending list
 * until Tick has used up its delay, then either joins the loaded list or reports a failure. Show
 * takes a loaded entry out, puts up an overlay and makes it the single showing advertisement,
 * whose countdown Tick advances until Close ends it. The banner is separate and passes through
 * none of these lists. Callbacks may call back into the network, so state is generally updated
 * before they run.
 */
#include "engine/sdk/ad_network.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/sdk/detail/ad_overlay.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <random>
#include <vector>

namespace engine::sdk {

struct AdNetwork::Impl {
    struct Pending {
        AdFormat format;
        std::string unit;
        AdCallbacks callbacks;
        float remaining = 0;
    };
    struct Loaded {
        AdFormat format;
        std::string unit;
        AdCallbacks callbacks;
    };
    struct Showing {
        AdInfo info;
        AdCallbacks callbacks;
        float remaining = 0;
        bool countdownDone = false;
        Ref<GameObject> overlay;
    };

    AdNetworkSettings settings;
    std::mt19937 random{1};
    // How many scripted outcomes each format has consumed, indexed by the AdFormat value.
    std::array<std::size_t, 4> sequenceUsed{};
    bool initialised = false;
    // Doubles as the flag that initialisation is waiting for the next Tick.
    std::function<void()> onInitialised;
    std::vector<Pending> pending;
    std::vector<Loaded> loaded;
    std::optional<Showing> showing;
    Ref<GameObject> banner;

    AdInfo Info(AdFormat format, const std::string& unit) const {
        return {format, unit, settings.platform, settings.network, {}, 0};
    }

    // Scripted outcomes come first, then random draws: with a sequence of Fail, Fill, the first
    // two loads of that format take those and the third draws. A fillRate of 0 never fills, as no
    // draw is below 0.
    AdLoadOutcome NextOutcome(AdFormat format) {
        auto index = static_cast<std::size_t>(format);
        const auto& sequence = settings.failureSequence[index];
        if (sequenceUsed[index] < sequence.size()) return sequence[sequenceUsed[index]++];
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        return draw(random) < settings.fillRate ? AdLoadOutcome::Fill : AdLoadOutcome::NoFill;
    }

    void Finish(Pending p) {
        AdInfo info = Info(p.format, p.unit);
        switch (NextOutcome(p.format)) {
        case AdLoadOutcome::Fill:
            // Stored before the callback runs, so the callback can already call Show for this
            // advertisement.
            loaded.push_back({p.format, p.unit, p.callbacks});
            if (p.callbacks.loaded) p.callbacks.loaded(info);
            return;
        case AdLoadOutcome::NoFill:
            if (p.callbacks.loadFailed) p.callbacks.loadFailed(info, {AdErrorCode::NoFill, "No fill"});
            return;
        case AdLoadOutcome::Fail:
            if (p.callbacks.loadFailed)
                p.callbacks.loadFailed(info, {AdErrorCode::NetworkError, "The test network did not answer"});
            return;
        }
    }

    // Takes time off the open advertisement and grants the reward on reaching zero. The
    // countdownDone latch makes that happen once, however many frames follow. With 0.3 s left, a
    // 0.5 s step is clamped to 0.
    void Countdown(float seconds) {
        if (!showing || showing->countdownDone) return;
        showing->remaining = std::max(0.0f, showing->remaining - seconds);
        bool rewarded = showing->info.format == AdFormat::Rewarded;
        if (GameObject* overlay = showing->overlay.Get())
            if (auto* view = overlay->GetComponent<detail::AdOverlayView>())
                view->SetRemaining(showing->remaining, rewarded);
        if (showing->remaining > 0) return;
        showing->countdownDone = true;
        // Copies, because the reward callback may call Close, which clears `showing`.
        AdInfo info = showing->info;
        AdCallbacks callbacks = showing->callbacks;
        if (rewarded && callbacks.rewardGranted) callbacks.rewardGranted(info);
    }
};

AdNetwork& AdNetwork::Instance() {
    static AdNetwork network;
    return network;
}

AdNetwork::AdNetwork() : impl_(std::make_unique<Impl>()) {}
AdNetwork::~AdNetwork() = default;

// Pending loads keep the delay they were given in Load, but their outcome is decided under the new
// settings.
void AdNetwork::Configure(const AdNetworkSettings& settings) {
    impl_->settings = settings;
    impl_->random.seed(settings.seed);
    impl_->sequenceUsed = {};
}

const AdNetworkSettings& AdNetwork::Settings() const {
    return impl_->settings;
}

// Only stores the callback; IsInitialised turns true in the Tick that runs it.
void AdNetwork::Initialise(std::function<void()> onInitialised) {
    detail::EnsureDriver();
    impl_->onInitialised = std::move(onInitialised);
}

bool AdNetwork::IsInitialised() const {
    return impl_->initialised;
}

void AdNetwork::Load(AdFormat format, const std::string& unit, AdCallbacks callbacks) {
    detail::EnsureDriver();
    impl_->pending.push_back({format, unit, std::move(callbacks), impl_->settings.loadDelaySeconds});
}

bool AdNetwork::IsReady(AdFormat format, std::string_view unit) const {
    return std::any_of(impl_->loaded.begin(), impl_->loaded.end(),
                       [&](const Impl::Loaded& l) { return l.format == format && l.unit == unit; });
}

// Uses up one loaded advertisement of the format and unit, the oldest first. Nothing is consumed
// when none matches or another is already open.
bool AdNetwork::Show(AdFormat format, std::string_view unit, std::string_view placement) {
    Impl& m = *impl_;
    auto it = std::find_if(m.loaded.begin(), m.loaded.end(),
                           [&](const Impl::Loaded& l) { return l.format == format && l.unit == unit; });
    AdInfo info = m.Info(format, std::string(unit));
    info.placement = placement;
    if (it == m.loaded.end() || m.showing) {
        // Nothing to show: the caller hears it through the callbacks of the ad it hoped for, if any.
        if (it != m.loaded.end() && it->callbacks.displayFailed)
            it->callbacks.displayFailed(info, {AdErrorCode::NotReady, "Another advertisement is on screen"});
        return false;
    }
    // Taken off the list before any callback runs, so callbacks may load or show others without
    // disturbing it. A simulated display failure uses it up too.
    Impl::Loaded ad = std::move(*it);
    m.loaded.erase(it);
    if (m.settings.showFails) {
        if (ad.callbacks.displayFailed)
            ad.callbacks.displayFailed(info,
                                       {AdErrorCode::DisplayFailed, "The test network failed to display"});
        return false;
    }
    detail::EnsureDriver();
    // Set before the callbacks, so they find IsShowing true and can Close. `info` is copied here
    // with zero revenue; the amount filled in below reaches revenuePaid but not the later clicked,
    // rewardGranted or hidden.
    m.showing = Impl::Showing{info, ad.callbacks, m.settings.adSeconds, false,
                              Ref<GameObject>(detail::BuildAdOverlay(format, m.settings.adSeconds))};
    if (ad.callbacks.displayed) ad.callbacks.displayed(info);
    info.revenue = m.settings.revenue;
    if (ad.callbacks.revenuePaid) ad.callbacks.revenuePaid(info);
    // A zero-length advertisement is over as soon as it is shown.
    m.Countdown(0);
    // `showing` is tested again because a callback above may have closed the advertisement.
    if (m.showing && m.showing->countdownDone && m.settings.autoClose) Close();
    return true;
}

bool AdNetwork::IsShowing() const {
    return impl_->showing.has_value();
}

float AdNetwork::Remaining() const {
    return impl_->showing ? impl_->showing->remaining : 0.0f;
}

// Grants no reward itself; that belongs to Countdown, so closing early simply skips it.
bool AdNetwork::Close() {
    Impl& m = *impl_;
    if (!m.showing) return false;
    // Moved out and cleared first, so the hidden callback sees nothing open and may show the next
    // advertisement straight away.
    Impl::Showing closed = std::move(*m.showing);
    m.showing.reset();
    if (GameObject* overlay = closed.overlay.Get()) Destroy(overlay);
    if (closed.callbacks.hidden) closed.callbacks.hidden(closed.info);
    return true;
}

void AdNetwork::Click() {
    Impl& m = *impl_;
    if (m.showing && m.showing->callbacks.clicked) m.showing->callbacks.clicked(m.showing->info);
}

// Reuses a banner that is already up, yet reports displayed and revenue on every call. The
// callbacks are not kept afterwards.
void AdNetwork::ShowBanner(const std::string& unit, AdCallbacks callbacks) {
    Impl& m = *impl_;
    if (!m.banner) m.banner = Ref<GameObject>(detail::BuildBanner(m.settings.bannerHeight));
    AdInfo info = m.Info(AdFormat::Banner, unit);
    if (callbacks.displayed) callbacks.displayed(info);
    info.revenue = m.settings.revenue;
    if (callbacks.revenuePaid) callbacks.revenuePaid(info);
}

void AdNetwork::HideBanner() {
    if (GameObject* banner = impl_->banner.Get()) Destroy(banner);
    impl_->banner.Reset();
}

bool AdNetwork::IsBannerShowing() const {
    return static_cast<bool>(impl_->banner);
}

// Converts the configured height by the banner canvas's scale: 50 at a scale factor of 2 gives
// 100.
float AdNetwork::BannerScreenHeight() const {
    GameObject* banner = impl_->banner.Get();
    const ui::Canvas* canvas = banner ? banner->GetComponent<ui::Canvas>() : nullptr;
    return canvas ? impl_->settings.bannerHeight * canvas->ScaleFactor() : 0.0f;
}

float AdNetwork::BannerScreenFraction() const {
    int height = render::Screen::Height();
    return height > 0 ? BannerScreenHeight() / static_cast<float>(height) : 0.0f;
}

// Runs in a fixed order: initialisation, finished loads, then the countdown. An advertisement
// shown from a loaded callback therefore already loses this frame's time.
void AdNetwork::Tick(float realSeconds) {
    Impl& m = *impl_;
    if (m.onInitialised) {
        m.initialised = true;
        auto call = std::move(m.onInitialised);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly; doing
        // so before the call lets the callback call Initialise again.
        m.onInitialised = nullptr;
        call();
    }
    std::vector<Impl::Pending> due;
    for (auto& p : m.pending)
        p.remaining -= realSeconds;
    // Stable, so loads due in the same frame answer in the order they were requested. A 0.5 s
    // delay with 0.3 s frames leaves 0.2, then -0.1, and is due on the second frame.
    auto split = std::stable_partition(m.pending.begin(), m.pending.end(),
                                       [](const Impl::Pending& p) { return p.remaining > 0; });
    std::move(split, m.pending.end(), std::back_inserter(due));
    m.pending.erase(split, m.pending.end());
    // Callbacks may load again; they see the pending list already without the finished loads.
    for (auto& p : due)
        m.Finish(std::move(p));
    // Auto-close acts only in the frame where the countdown ends, so turning the setting on later
    // does not close an advertisement that had already finished.
    bool wasDone = m.showing && m.showing->countdownDone;
    m.Countdown(realSeconds);
    if (m.showing && m.showing->countdownDone && !wasDone && m.settings.autoClose) Close();
}

// Closes and hides first, while the references to the overlay and banner still exist to destroy
// them. An open advertisement still gets its hidden callback.
void AdNetwork::Reset() {
    Close();
    HideBanner();
    AdNetworkSettings settings;
    *impl_ = Impl{};
    // Seeds the generator from the default settings, since a fresh Impl starts with its own fixed
    // seed.
    Configure(settings);
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NotReady:
        return "NotReady";
    case AdErrorCode::DisplayFailed:
        return "DisplayFailed";
    }
    // Reached only by a value outside the enumerators.
    return "NoFill";
}

} // namespace engine::sdk
