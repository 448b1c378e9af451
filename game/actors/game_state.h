#pragma once
// The state of the running level. The gameplay controller owns it and dispatches its changes; actors
// read it and listen to it through ActorHost, so it is declared here, below the controller.

#include <string>

namespace game::actors {

/// NONE before a level is loaded and while one is replaced; SETUP while the player draws; PLAY while
/// bees fly and the countdown runs; WIN and LOSE end the attempt. PAUSE is declared and never entered.
enum class GAME_STATE : int { NONE = 0, SETUP = 1, PLAY = 2, PAUSE = 3, WIN = 4, LOSE = 5 };

/// Declared beside the state; nothing takes or stores it.
enum class GAME_LOSE_TYPE : int { NORMAL = 0 };

/// "NONE", "SETUP", "PLAY", "PAUSE", "WIN" or "LOSE".
std::string GameStateName(GAME_STATE state);

} // namespace game::actors
