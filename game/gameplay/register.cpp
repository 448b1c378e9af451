/*
 * Ties each gameplay component class to the name that documents use for it. The class and the
 * string are given separately, so renaming a class leaves existing documents valid, while changing
 * a string breaks those that still use the old one. The list covers both the level's own
 * components and the play screens.
 */
#include "game/gameplay/register.h"

#include "engine/core/registry.h"
#include "game/gameplay/bar_star.h"
#include "game/gameplay/bar_star_win.h"
#include "game/gameplay/bar_win_animation.h"
#include "game/gameplay/boundary.h"
#include "game/gameplay/chronograph.h"
#include "game/gameplay/dog_spawn.h"
#include "game/gameplay/drop_on_play.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/out_of_ink_notice.h"
#include "game/gameplay/popup_win_information.h"
#include "game/gameplay/stroke_rules.h"
#include "game/gameplay/ui_game_play.h"
#include "game/gameplay/ui_loading_static.h"
#include "game/gameplay/ui_lose.h"
#include "game/gameplay/ui_lose_message.h"
#include "game/gameplay/ui_win.h"
#include "game/gameplay/user_iq.h"

namespace game::gameplay {

void RegisterComponents() {
    // LevelSession and ResultFlow have no entry because they are not components: the scene's
    // controller owns the flow, and documents do not name either of them.
    engine::Registry::Register<GamePlayController>("GamePlayController");
    engine::Registry::Register<LevelController>("LevelController");
    engine::Registry::Register<DogSpawn>("DogSpawn");
    engine::Registry::Register<Boundary>("Boundary");
    engine::Registry::Register<DropOnPlay>("DropOnPlay");
    engine::Registry::Register<StrokeRules>("StrokeRules");
    // The play screens.
    engine::Registry::Register<UIGamePlay>("UIGamePlay");
    engine::Registry::Register<BarStar>("BarStar");
    engine::Registry::Register<Chronograph>("Chronograph");
    // This string has to match the "type" value shown in the component's header example.
    engine::Registry::Register<OutOfInkNotice>("OutOfInkNotice");
    engine::Registry::Register<UIWin>("UIWin");
    engine::Registry::Register<BarStarWin>("BarStarWin");
    engine::Registry::Register<BarWinAnimation>("BarWinAnimation");
    engine::Registry::Register<PopupWinInformation>("PopupWinInformation");
    engine::Registry::Register<UserIQ>("UserIQ");
    engine::Registry::Register<UILose>("UILose");
    engine::Registry::Register<UILoseMessage>("UILoseMessage");
    engine::Registry::Register<UILoadingStatic>("UILoadingStatic");
}

} // namespace game::gameplay
