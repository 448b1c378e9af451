#pragma once
// RateController: when the rating prompt is due after a won level. Once the player rated (stored int
// "IsRated" > 0) it never is again; otherwise at level `first` and then every `step` wins within the run.

#include <string>

namespace services {

/// The rating prompt's rule.
class RateController {
public:
    static inline const std::string KEY_RATED = "IsRated";

    /// True once the player rated.
    static bool IsRated();
    /// Stores the rated flag (1 or −1, without a flush).
    static void SetIsRated(bool rated);
    /// True when the prompt is due after winning `level`.
    static bool CheckShow(int level, int levelFirstShow, int levelFactorShow);

    /// Wins counted since the last prompt, in this run.
    static inline int LevelShowRate = 0;
};

} // namespace services
