#pragma once
// The prompts a won level may offer before its result is recorded: the rating prompt first, else the
// cross-promotion popup. When each is due is the services' business: they install their rules as the
// one WinPrompts provider at start-up (with none installed neither prompt is ever due). The result flow
// asks after every win and shows its own panels.

#include "toolkit/installable.h"

namespace game::gameplay {

/// The two win prompts' rules, as the services provide them.
class WinPrompts : public toolkit::Installable<WinPrompts> {
public:
    /// The remote settings of one prompt: the first level it shows at, then every `step` wins.
    struct Schedule {
        int first = 0;
        int step = 0;
    };

    /// The rating prompt's schedule now.
    virtual Schedule RateSchedule() const = 0;
    /// The cross-promotion popup's schedule now.
    virtual Schedule PushSchedule() const = 0;
    /// True when the rating prompt is due after winning `level` (asking counts that win).
    virtual bool RateDue(int level, Schedule schedule) = 0;
    /// True when the cross-promotion popup is due after winning `level` (asking counts that win).
    virtual bool PushDue(int level, Schedule schedule) = 0;
    /// The promotion was due too: it comes at the next win.
    virtual void PushWaitsForRate() = 0;
    /// The promotion popup is opening (it holds app-open advertisements back).
    virtual void PushOpening() = 0;

protected:
    ~WinPrompts() = default;
};

} // namespace game::gameplay
