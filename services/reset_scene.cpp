/*
 * Loads the configured first scene through the scene manager on request.
 */
#include "services/reset_scene.h"

#include "engine/core/scene.h"

namespace services {

void ResetScene::Reset() {
    engine::SceneManager::LoadScene(firstScene);
}

} // namespace services
