/*
 * Binds component types to the string names under which the engine's registry knows them.
 */
#include "services/register.h"

#include "engine/core/registry.h"
#include "services/button_more_game.h"
#include "services/item_star_rate.h"
#include "services/qn_push.h"
#include "services/reset_scene.h"
#include "services/ui_push.h"
#include "services/ui_rate.h"

namespace services {

// The names are literals separate from the class names, so renaming a class leaves them unchanged,
// and documents that use them depend on that.
void RegisterComponents() {
    engine::Registry::Register<UIRate>("UIRate");
    engine::Registry::Register<ItemStarRate>("ItemStarRate");
    engine::Registry::Register<UIPush>("UIPush");
    engine::Registry::Register<ResetScene>("ResetScene");
    engine::Registry::Register<QN_Push>("QN_Push");
    engine::Registry::Register<ButtonMoreGame>("ButtonMoreGame");
}

} // namespace services
