/*
 * Enters two component types in the engine's registry, each under its own class name.
 */
#include "services/register.h"

#include "engine/core/registry.h"
#include "services/qn_push.h"
#include "services/reset_scene.h"

namespace services {

void RegisterComponents() {
    engine::Registry::Register<ResetScene>("ResetScene");
    engine::Registry::Register<QN_Push>("QN_Push");
}

} // namespace services
