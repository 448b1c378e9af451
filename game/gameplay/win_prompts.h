#pragma once
// The prompts a won level may offer before its result is recorded: the rating prompt first, else the
// cross-promotion popup. When each is due is the services' business; they install their rules here at
// start-up (until then neither prompt is ever due). The gameplay controller asks after every win and
// shows its own panels.

#include <functional>

namespace game::gameplay {

/// The two win prompts' rules, as the services provide them.
class WinPrompts {
public:
    /// The remote settings of one prompt: the first level it shows at, then every `step` wins.
    struct Schedule {
        int first = 0;
        int step = 0;
    };
    /// One prompt's rule: its schedule now, and whether it is due after winning a level (asking counts
    /// that win).
    struct Rule {
        std::function<Schedule()> schedule;
        std::function<bool(int level, Schedule)> checkShow;
    };
    struct Rules {
        Rule rate;
        Rule push;
        std::function<void()> pushWaitsForRate; // the promotion was due too: it comes at the next win
        std::function<void()> pushOpening;      // the promotion popup opens (holds app-open advertisements)
    };

    /// Installs the services' rules (empty members: never due, nothing to do).
    static void Install(Rules rules);
    /// The rating prompt's schedule (zeros without rules).
    static Schedule RateSchedule();
    /// The cross-promotion popup's schedule (zeros without rules).
    static Schedule PushSchedule();
    /// True when the rating prompt is due after winning `level`.
    static bool RateDue(int level, Schedule schedule);
    /// True when the cross-promotion popup is due after winning `level`.
    static bool PushDue(int level, Schedule schedule);
    /// The promotion waits for the next win.
    static void PushWaitsForRate();
    /// The promotion popup is opening.
    static void PushOpening();
};

} // namespace game::gameplay
