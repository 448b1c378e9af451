#pragma once
// What the level session tells the heads-up display of play. The play scene's HUD (UIGamePlay)
// implements it; the session reaches it through the reference its controller gives it, so the session
// never includes the panel and the panel can read the session.

#include "game/gameplay/data_in_level.h"

namespace game::gameplay {

/// The display over a running level.
class LevelHud {
public:
    /// The level was set up: the ink bar takes its star marks, the countdown its time, and the HUD shows.
    virtual void LevelSetUp(const DataInLevel& data, float timeLevel, int starLevel) = 0;
    /// Strokes left.
    virtual void StrokesLeft(int count) = 0;
    /// Ink left as a fraction of the allowance, and the stars it earns.
    virtual void InkLeft(float fraction, int starLevel) = 0;
    /// Countdown left, seconds (every PLAY frame).
    virtual void CountdownLeft(float timeLevel) = 0;
    /// The player began drawing in this attempt.
    virtual void DrawingBegan() = 0;
    /// The level is being replaced.
    virtual void LevelGone() = 0;

protected:
    ~LevelHud() = default;
};

} // namespace game::gameplay
