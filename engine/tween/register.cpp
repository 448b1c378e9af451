/*
 * Registers the two authored tween components under the names by which the registry is to know
 * them.
 */
#include "engine/tween/register.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/tween_animation.h"

namespace engine::tween {

void RegisterComponents() {
    Registry::Register<TweenAnimation>("TweenAnimation");
    Registry::Register<PathTween>("PathTween");
}

} // namespace engine::tween
