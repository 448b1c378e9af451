#pragma once
// QN_Tracking: the event call every reporter shares, and the advertisement counters. An event reaches
// the analytics SDK when it is ready, and in every case the attribution SDK with the prefix "af_".
// Stored counters: "ShowInterCount" and "ShowRVCount".

#include <string>

namespace services {

/// Analytics and attribution events.
class QN_Tracking {
public:
    /// Sends one event without parameters.
    static void LogEvent(const std::string& eventName);
    /// Counts a shown interstitial; the 3rd, 5th and 10th are reported.
    static void CountInterShown();
    /// Counts a shown rewarded video; the 1st, 3rd and 5th are reported.
    static void CountRewardShown();
};

} // namespace services
