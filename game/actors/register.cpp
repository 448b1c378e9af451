/*
 * Registers this folder's component types with the engine under string names, and marks some of
 * them as hazards.
 */
#include "game/actors/register.h"

#include "engine/core/registry.h"
#include "game/actors/bee.h"
#include "game/actors/bee_new.h"
#include "game/actors/beehive.h"
#include "game/actors/bomb.h"
#include "game/actors/button_hint.h"
#include "game/actors/dog.h"
#include "game/actors/dog_hit_area.h"
#include "game/actors/explosion_bomb.h"
#include "game/actors/fan_item.h"
#include "game/actors/hint_level.h"
#include "game/actors/item_game_play.h"
#include "game/actors/item_ice.h"
#include "game/actors/item_kill.h"
#include "game/actors/item_seesaw.h"
#include "game/actors/item_spider.h"
#include "game/actors/not_draw.h"
#include "game/actors/tutorial_level.h"

namespace game::actors {

// Each string is the name that level content gives as a component's "type", as in the ItemSeesaw
// example in its header. Renaming a class is harmless to content while its string stays the same;
// changing the string means changing the content too. A new component needs its header included
// above and a line here.
void RegisterComponents() {
    namespace Registry = engine::Registry;
    // The level checker plays each level without each of these in turn, so every hazard is marked here.
    constexpr engine::ComponentTraits kHazard{.hazard = true};
    Registry::Register<Bee>("Bee");
    Registry::Register<BeeNew>("BeeNew");
    Registry::Register<Beehive>("Beehive");
    Registry::Register<NotDraw>("NotDraw");
    Registry::Register<Dog>("Dog");
    Registry::Register<DogHitArea>("DogHitArea");
    Registry::Register<DogAnimation>("DogAnimation");
    Registry::Register<DogAnimationCanvas>("DogAnimationCanvas");
    Registry::Register<ItemKill>("ItemKill");
    Registry::Register<ItemBox>("ItemBox", kHazard);
    Registry::Register<ItemSeesaw>("ItemSeesaw", kHazard);
    // ItemWater adds no behaviour to ItemKill, but its own entry gives it a separate name and the
    // hazard mark.
    Registry::Register<ItemWater>("ItemWater", kHazard);
    Registry::Register<ItemNotDraw>("ItemNotDraw", kHazard);
    Registry::Register<ItemBlackHole>("ItemBlackHole", kHazard);
    Registry::Register<ItemMagma>("ItemMagma", kHazard);
    Registry::Register<ItemThornBall>("ItemThornBall", kHazard);
    Registry::Register<Bomb>("Bomb", kHazard);
    Registry::Register<ExplosionBomb>("ExplosionBomb");
    Registry::Register<FanItem>("FanItem", kHazard);
    // The name follows the class's spelling exactly, and content has to use the same spelling.
    Registry::Register<FandAnimation>("FandAnimation");
    Registry::Register<WindArea>("WindArea");
    // The mark sits on the spider's root component; its moving body and its animation are
    // registered without it.
    Registry::Register<ItemSpider>("ItemSpider", kHazard);
    Registry::Register<ItemSpiderCollider>("ItemSpiderCollider");
    Registry::Register<SpiderAnimation>("SpiderAnimation");
    Registry::Register<ItemIce>("ItemIce", kHazard);
    // The controller only hands out settings, so the mark is on the ice blocks and not on it.
    Registry::Register<ItemIceController>("ItemIceController");
    Registry::Register<HintObject>("HintObject");
    Registry::Register<HintLevel>("HintLevel");
    Registry::Register<TutorialObject>("TutorialObject");
    Registry::Register<TutorialLevel>("TutorialLevel");
    Registry::Register<ButtonHint>("ButtonHint");
}

} // namespace game::actors
