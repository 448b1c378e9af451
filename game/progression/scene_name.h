#pragma once
// The game's three scenes. A scene is loaded by the exact name of its value.

#include <string>

namespace game::progression {

/// The scenes, by number.
enum class SCENE_NAME : int { NONE = 99, Menu = 100, Home = 101, GamePlay = 102 };

/// The scene name of a value ("Menu", "Home", "GamePlay"; "NONE" for no scene change).
std::string SceneNameText(SCENE_NAME scene);

} // namespace game::progression
