#pragma once
// A test over a fresh play session (see play_session.h): the level tests start levels, run frames and
// play the shipped scripts through it.

#include "tests/support/play_session.h"

#include <gtest/gtest.h>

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
};

} // namespace game_test
