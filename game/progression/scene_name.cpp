/*
 * Maps scene values to their loading names; NONE and any unlisted value both give "NONE".
 */
#include "game/progression/scene_name.h"

namespace game::progression {

std::string SceneNameText(SCENE_NAME scene) {
    switch (scene) {
    case SCENE_NAME::Menu:
        return "Menu";
    case SCENE_NAME::Home:
        return "Home";
    case SCENE_NAME::GamePlay:
        return "GamePlay";
    case SCENE_NAME::NONE:
        break;
    }
    return "NONE";
}

} // namespace game::progression
