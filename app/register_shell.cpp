/*
 * Binds each component class of the app shell to the string by which documents name it. The string
 * is the lasting half of the pair: a class can be renamed freely while its string stays, but
 * changing a string breaks the documents that use it.
 */
#include "app/register_shell.h"

#include "app/back_key.h"
#include "app/button_daily_gift.h"
#include "app/dog_home.h"
#include "app/home_controller.h"
#include "app/item_bar_setting.h"
#include "app/log_console.h"
#include "app/menu_controller.h"
#include "app/ui_hack.h"
#include "app/ui_home.h"
#include "app/ui_message.h"
#include "app/ui_no_internet.h"
#include "app/ui_oops.h"
#include "app/ui_setting.h"
#include "app/ui_update.h"
#include "engine/core/registry.h"

namespace app {

// The compiler cannot compare a name with its class, so a misspelt string shows up only when a
// document asks for that component.
void RegisterShellComponents() {
    namespace Registry = engine::Registry;
    // Scene flow.
    Registry::Register<MenuController>("MenuController");
    Registry::Register<HomeController>("HomeController");
    Registry::Register<BackKey>("BackKey");
    Registry::Register<LogConsole>("LogConsole");
    // Home and settings.
    Registry::Register<UIHome>("UIHome");
    Registry::Register<DogHome>("DogHome");
    Registry::Register<ButtonDailyGift>("ButtonDailyGift");
    Registry::Register<UISetting>("UISetting");
    Registry::Register<ItemBarSetting>("ItemBarSetting");
    // Small panels.
    Registry::Register<UINoInternet>("UINoInternet");
    Registry::Register<UIMessage>("UIMessage");
    Registry::Register<UIUpdate>("UIUpdate");
    Registry::Register<UIOOPS>("UIOOPS");
    Registry::Register<UIHack>("UIHack");
}

} // namespace app
