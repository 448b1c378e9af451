/*
 * Gives each level state its name as text.
 */
#include "game/actors/game_state.h"

namespace game::actors {

std::string GameStateName(GAME_STATE state) {
    switch (state) {
    case GAME_STATE::NONE:
        return "NONE";
    case GAME_STATE::SETUP:
        return "SETUP";
    case GAME_STATE::PLAY:
        return "PLAY";
    case GAME_STATE::PAUSE:
        return "PAUSE";
    case GAME_STATE::WIN:
        return "WIN";
    case GAME_STATE::LOSE:
        return "LOSE";
    }
    // Reached only by a number outside the enum, such as a cast 9, which reads as NONE.
    return "NONE";
}

} // namespace game::actors
