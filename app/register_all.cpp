/*
 * Gathers the component registrations of the engine, the toolkit, the game, the services and the
 * screens behind one call. Run makes that call once the world and the platform exist, and before
 * it lists the levels or loads a scene.
 */
#include "app/register_all.h"

#include "engine/anim/register.h"
#include "engine/audio/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/tween/register.h"
#include "engine/ui/register.h"
#include "game/actors/register.h"
#include "game/collection/register.h"
#include "game/drawing/register.h"
#include "game/gameplay/register.h"
#include "game/progression/register.h"
#include "screens/register.h"
#include "services/register.h"
#include "toolkit/register.h"

namespace app {

// A module with a registration of its own needs its call in this list, or documents that name its
// types are loaded without them being known.
void RegisterAllComponents() {
    engine::physics::RegisterComponents();
    engine::render::RegisterComponents();
    engine::audio::RegisterComponents();
    engine::ui::RegisterComponents();
    engine::tween::RegisterComponents();
    engine::anim::RegisterComponents();
    toolkit::RegisterComponents();
    game::progression::RegisterComponents();
    game::drawing::RegisterComponents();
    game::actors::RegisterComponents();
    game::collection::RegisterComponents();
    game::gameplay::RegisterComponents();
    services::RegisterComponents();
    screens::RegisterComponents();
}

} // namespace app
