/*
 * Ties the component classes of the screens to the string names under which the engine's registry
 * knows them. It holds no state of its own, and the groups below only order the list for the
 * reader.
 */
#include "screens/register.h"

#include "engine/core/registry.h"
#include "screens/back_key.h"
#include "screens/button_daily_gift.h"
#include "screens/button_more_game.h"
#include "screens/dog_home.h"
#include "screens/home_controller.h"
#include "screens/item_bar_setting.h"
#include "screens/item_star_rate.h"
#include "screens/log_console.h"
#include "screens/menu_controller.h"
#include "screens/skin_switcher.h"
#include "screens/ui_hack.h"
#include "screens/ui_home.h"
#include "screens/ui_leave_level.h"
#include "screens/ui_message.h"
#include "screens/ui_no_internet.h"
#include "screens/ui_oops.h"
#include "screens/ui_push.h"
#include "screens/ui_rate.h"
#include "screens/ui_setting.h"
#include "screens/ui_update.h"

namespace screens {

// The string is the key and the template argument the class behind it. Renaming a class can leave
// its string alone, but a changed string no longer matches the documents that use the old one.
void RegisterComponents() {
    namespace Registry = engine::Registry;
    // Scene flow.
    Registry::Register<MenuController>("MenuController");
    Registry::Register<HomeController>("HomeController");
    Registry::Register<BackKey>("BackKey");
    Registry::Register<LogConsole>("LogConsole");
    // Home and settings.
    Registry::Register<UIHome>("UIHome");
    // UIHome refers to one through its `dog` field and shows it once the home screen has finished
    // showing.
    Registry::Register<DogHome>("DogHome");
    Registry::Register<ButtonDailyGift>("ButtonDailyGift");
    // UIHome finds this one by a component lookup on the more-games button's own object, so it
    // belongs there.
    Registry::Register<ButtonMoreGame>("ButtonMoreGame");
    Registry::Register<UISetting>("UISetting");
    Registry::Register<ItemBarSetting>("ItemBarSetting");
    // Small panels.
    Registry::Register<UINoInternet>("UINoInternet");
    Registry::Register<UIMessage>("UIMessage");
    Registry::Register<UIUpdate>("UIUpdate");
    Registry::Register<UIOOPS>("UIOOPS");
    Registry::Register<UIHack>("UIHack");
    Registry::Register<UILeaveLevel>("UILeaveLevel");
    // The prompts after a win.
    Registry::Register<UIRate>("UIRate");
    Registry::Register<ItemStarRate>("ItemStarRate");
    Registry::Register<UIPush>("UIPush");
    // The dog showcase.
    Registry::Register<SkinSwitcher>("SkinSwitcher");
}

} // namespace screens
