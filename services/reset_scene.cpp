/*
 * Hands the scene name held in firstScene to the scene manager.
 */
#include "services/reset_scene.h"

#include "engine/core/scene.h"

void ResetScene::Reset() {
    engine::SceneManager::LoadScene(firstScene);
}
