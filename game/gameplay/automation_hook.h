#pragma once
// What a scripted run hears from the level being played. The runner installs one for --level and
// --replay runs, and starts its script when a level reaches SETUP (a script's frame 0); tests and
// benchmarks install their own the same way. With none installed the level runs as for a player.

#include "toolkit/installable.h"

namespace game {

/// The automation side of a run.
class AutomationHook : public toolkit::Installable<AutomationHook> {
public:
    /// A level was loaded and set up: the state is SETUP and the dogs, hives, hint and tutorial are ready.
    virtual void LevelSetUp() = 0;

protected:
    ~AutomationHook() = default;
};

} // namespace game
