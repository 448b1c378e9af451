/*
 * Runs the home screen as a hub: the star total arrives as payload in Init, and each button leads
 * to a panel owned by HomeController, to the promotion service or to the loading screen.
 * ButtonAddListener first settles which buttons are visible, then wires them all through OnButton,
 * which holds the shared click rule. OpenChild hides home and leaves a close action with the panel
 * that shows home again with the same stars. Controller and service are looked up at the time of
 * use, not kept.
 */
#include "screens/ui_home.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/collection/data_dog.h"
#include "screens/button_more_game.h"
#include "screens/home_controller.h"
#include "services/qn_push_more_games.h"
#include "toolkit/sound_ui.h"

using game::progression::SCENE_NAME;
using toolkit::PayloadOr;
using toolkit::PopupBase;
using toolkit::SoundUI;

using game::collection::DataDog;
using services::QN_PushMoreGames;

namespace screens {

namespace {

// Without a skin catalogue no skin counts as owned.
bool OwnsSkin(const std::string& name) {
    DataDog* catalogue = DataDog::Instance();
    if (!catalogue) return false;
    // The first skin with this name decides; a name the catalogue lacks counts as not owned.
    for (int i = 0; i < catalogue->Count(); ++i)
        if (catalogue->GetSkin(i)->Name() == name) return catalogue->GetSkin(i)->Own();
    return false;
}

void SetButtonShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

} // namespace

void UIHome::Start() {
    QN_PushMoreGames* promotion = QN_PushMoreGames::Current();
    // Both the button and the service are needed before an icon can be chosen.
    if (!btnMoreGame || !promotion) return;
    ButtonMoreGame* holder = btnMoreGame->GetGameObject()->GetComponent<ButtonMoreGame>();
    if (holder) promotion->RandomIconMoregame(holder->Icon());
    engine::Log::Info("Random more game");
}

void UIHome::Init() {
    PopupBase::Init();
    // A showing without an int payload keeps the previous total, since `star` is its own fallback.
    star = PayloadOr<int>(data, star);
}

void UIHome::OnShowCompleted() {
    PopupBase::OnShowCompleted();
    if (dog) dog->Show();
    // This only ever hides the button. An empty `dogFree` names no skin, so the button then stays
    // as ShowButtons left it.
    if (btnFreeSkin && !dogFree.empty() && OwnsSkin(dogFree)) SetButtonShown(btnFreeSkin, false);
}

void UIHome::ShowButtons() {
    HomeController* home = HomeController::Instance();
    // Takes the address of a HomeController field, so one test serves all panels: true when the
    // controller exists and that panel is set.
    auto has = [home](engine::Ref<PopupBase> HomeController::*panel) { return home && (home->*panel); };
    SetButtonShown(btnSetting, has(&HomeController::uiSetting));
    SetButtonShown(btnLevel, has(&HomeController::uiStory));
    SetButtonShown(btnShop, has(&HomeController::uiShop));
    // The free-skin button opens the shop too, so it depends on the same panel as btnShop.
    SetButtonShown(btnFreeSkin, has(&HomeController::uiShop));
    SetButtonShown(btnDailyGift, has(&HomeController::uiDailyGift));
    SetButtonShown(btnMoreGame, QN_PushMoreGames::Current() != nullptr);
}

// The shown test runs at click time, not when the button is wired, so a click that lands while
// home is closed makes no sound and does nothing.
void UIHome::OnButton(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    Listen(button, [this, action = std::move(action)] {
        if (!IsShow()) return;
        SoundUI::OnClick_Button();
        action();
    });
}

// The panel is named by member pointer and resolved on the click. If home was shown with 12 stars,
// closing the panel calls Show(12), which Init reads back as the int payload.
void UIHome::OpenChild(engine::Ref<PopupBase> HomeController::*panel, std::any payload) {
    HomeController* home = HomeController::Instance();
    // Leaves home open when there is no panel to take its place.
    if (!home || !(home->*panel)) return;
    (home->*panel)->Show(std::move(payload), 0, {}, [self = engine::Ref<UIHome>(this)] {
        if (self) self->Show(self->star);
    });
    Hide();
}

void UIHome::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    ShowButtons();
    OnButton(btnMoreGame, [] {
        if (QN_PushMoreGames* promotion = QN_PushMoreGames::Current()) promotion->OnClickMoreGame();
    });
    OnButton(btnSetting, [this] { OpenChild(&HomeController::uiSetting); });
    OnButton(btnLevel, [this] { OpenChild(&HomeController::uiStory); });
    OnButton(btnDailyGift, [this] { OpenChild(&HomeController::uiDailyGift); });
    // Skin kinds of the shop: 0 the free skins, 1 the skins stars unlock.
    OnButton(btnShop, [this] { OpenChild(&HomeController::uiShop, 1); });
    // The payload must stay a plain int, as std::any matches the exact type when it is read.
    OnButton(btnFreeSkin, [this] { OpenChild(&HomeController::uiShop, 0); });
    OnButton(btnPlay, [this] {
        if (HomeController* home = HomeController::Instance())
            home->ShowLoading({}, {}, SCENE_NAME::GamePlay, PLAY_LOADING_TIME);
        Hide();
    });
}

} // namespace screens
