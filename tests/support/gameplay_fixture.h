#pragma once
// A test over a fresh play session (see play_session.h): the level tests start levels, run frames and
// play the shipped scripts through it.

#include "game/progression/system_variables.h"
#include "tests/support/play_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game_test {

class GameplayFixture : public ::testing::Test, protected support::PlaySession {
protected:
    /// Plays the current level's shipped script of `kind` from the next frame; a failure when missing.
    bool PlayScript(const std::string& kind) {
        std::string error;
        if (PlaySession::PlayScript(kind, error)) return true;
        ADD_FAILURE() << error;
        return false;
    }
    /// Runs frames until `done` holds, at most `max`; whether it came to hold.
    bool FramesUntil(const std::function<bool()>& done, int max) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            world.Frame();
        }
        return done();
    }
    /// Grants every rewarded video at once, as an advertisement layer would after a watched video (the
    /// test's TearDown clears the handlers).
    static void GrantRewards() {
        game::progression::SystemVariables::AdsHandlers handlers;
        handlers.showRewardAds = [](std::function<void(bool)> done, const std::string&, int) { done(true); };
        game::progression::SystemVariables::SetAdsHandlers(std::move(handlers));
    }
};

} // namespace game_test
