/*
 * Sends events to two SDKs and turns stored show counters into milestone events. Each counter call
 * first adds one in the player prefs, then reports if the new count equals a milestone, so
 * counting carries on across runs.
 */
#include "services/qn_tracking.h"

#include "engine/core/log.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "services/analytics_bootstrap.h"
#include "toolkit/rw_player_prefs.h"

namespace services {

using RW::Tools::RWPlayerPrefs;

namespace {

// Adds one to a stored counter and returns the new count.
int Count(const char* key) {
    int n = RWPlayerPrefs::IncrementInt(key);
    engine::Log::Info("Show ", n);
    return n;
}

} // namespace

void QN_Tracking::LogEvent(const std::string& eventName) {
    if (AnalyticsBootstrap::IsReady()) engine::sdk::Analytics::LogEvent(eventName);
    engine::sdk::Attribution::TrackEvent("af_" + eventName);
}

void QN_Tracking::CountInterShown() {
    int n = Count("ShowInterCount");
    // Exact matches, not thresholds: the 4th show sends nothing, the 5th sends "inters_5".
    if (n != 3 && n != 5 && n != 10) return;
    LogEvent("inters_" + std::to_string(n));
    engine::Log::Info("inter show ", n, " times");
}

void QN_Tracking::CountRewardShown() {
    int n = Count("ShowRVCount");
    if (n != 1 && n != 3 && n != 5) return;
    LogEvent("reward_" + std::to_string(n));
    engine::Log::Info("rv show ", n, " times");
}

} // namespace services
