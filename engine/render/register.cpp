/*
 * Ties four component types to the names that documents use for them, then adds the sprite loader
 * to Resources; changing a string here breaks documents that use the old name.
 */
#include "engine/render/register.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine::render {

void RegisterComponents() {
    Registry::Register<Camera>("Camera");
    Registry::Register<SpriteRenderer>("SpriteRenderer");
    Registry::Register<LineRenderer>("LineRenderer");
    Registry::Register<ParticleSystem>("ParticleSystem");
    RegisterSpriteLoader();
}

} // namespace engine::render
