/*
 * Turns the object that hurt the dog into a lose cause, and a cause into its report name. The
 * cause is read from the components on the source object, and the first match wins.
 */
#include "game/actors/lose_cause.h"

#include "engine/core/game_object.h"
#include "game/actors/bee.h"
#include "game/actors/bee_new.h"
#include "game/actors/bomb.h"
#include "game/actors/item_game_play.h"
#include "game/actors/item_kill.h"
#include "game/actors/item_spider.h"

namespace game::actors {

// Never returns Fall, since a fall has no source object to inspect.
LoseCause LoseCauseOf(const engine::GameObject* source) {
    if (!source) return LoseCause::None;
    if (source->GetComponent<Bee>() || source->GetComponent<BeeNew>()) return LoseCause::Bees;
    if (source->GetComponent<ItemMagma>()) return LoseCause::Magma;
    if (source->GetComponent<ItemThornBall>()) return LoseCause::ThornBall;
    if (source->GetComponent<Bomb>()) return LoseCause::Bomb;
    if (source->GetComponent<ItemBlackHole>()) return LoseCause::BlackHole;
    // The second test also covers other objects below the spider, which carry no
    // ItemSpiderCollider themselves.
    if (source->GetComponent<ItemSpiderCollider>() || source->GetComponentInParent<ItemSpider>())
        return LoseCause::Spider;
    // ItemMagma and ItemThornBall derive from ItemKill, so this general test has to stay after
    // theirs, or a lookup that accepts derived types would call them rocks.
    if (source->GetComponent<ItemKill>()) return LoseCause::Rock;
    return LoseCause::None;
}

std::string_view LoseCauseName(LoseCause cause) {
    switch (cause) {
    case LoseCause::Bees:
        return "bees";
    case LoseCause::Magma:
        return "magma";
    case LoseCause::ThornBall:
        return "thornBall";
    case LoseCause::Bomb:
        return "bomb";
    case LoseCause::BlackHole:
        return "blackHole";
    case LoseCause::Spider:
        return "spider";
    case LoseCause::Rock:
        return "rock";
    case LoseCause::Fall:
        return "fall";
    case LoseCause::None:
        break;
    }
    // None and values outside the enum both end here.
    return "none";
}

} // namespace game::actors
