#pragma once
// PushController: when the promoted-game popup is due after a won level: never while nothing is to be
// promoted (or the player followed it already), at level `first`, then every `step` wins; a popup that
// was due while the rating prompt took the turn comes at the next win.

namespace services {

/// The promotion popup's rule.
class PushController {
public:
    /// True when the popup is due after winning `level`.
    static bool CheckShow(int level, int levelFirstShow, int levelFactorShow);

    static inline int LevelShowPush = 0;
    static inline bool IsWaitingRate = false;
};

} // namespace services
