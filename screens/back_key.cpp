/*
 * Turns a key press into one action by trying advertisement, loading screen, top panel and scene
 * exit in that order. Back drives it: TopPanel walks the canvases afresh on each press, BackOn
 * answers for the panel found, and LeaveScene starts the way out. Nothing is remembered between
 * presses, so the result depends on what is showing at that moment.
 */
#include "screens/back_key.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/sdk/ad_network.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/level_session.h"
#include "game/gameplay/result_flow.h"
#include "game/gameplay/ui_game_play.h"
#include "game/gameplay/ui_lose.h"
#include "game/gameplay/ui_win.h"
#include "game/progression/popup_coming_soon.h"
#include "game/progression/ui_loading.h"
#include "screens/ui_home.h"
#include "screens/ui_no_internet.h"

using game::actors::GAME_STATE;
using game::gameplay::LevelSession;
using game::gameplay::ResultFlow;
using game::gameplay::UIGamePlay;
using game::gameplay::UILose;
using game::gameplay::UIWin;
using game::progression::PopupComingSoon;
using game::progression::SCENE_NAME;
using game::progression::UILoading;
using toolkit::PopupBase;

namespace screens {
namespace {

bool Press(const engine::Ref<engine::ui::Button>& button) {
    return button && button->GetGameObject()->ActiveInHierarchy() && button->Click();
}

// A panel without an animation controller is shown exactly while its object is active. A notice that
// leaves the screen beneath it playable is not in the way of the key.
bool Showing(PopupBase& panel) {
    if (!panel.IsActiveAndEnabled()) return false;
    if (auto* notice = dynamic_cast<UINoInternet*>(&panel); notice && !notice->isBlocking) return false;
    // With an animation controller IsShow decides, so a panel whose object is active can still be
    // passed over.
    return panel.MenuAnim() ? panel.IsShow() : true;
}

// Pre-order walk that overwrites `top` with each showing panel: a child beats its parent and a
// later sibling beats an earlier one. An inactive object ends the walk for its whole subtree.
void VisitDrawOrder(engine::Transform& node, PopupBase*& top) {
    engine::GameObject* object = node.GetGameObject();
    if (!object->ActiveInHierarchy()) return;
    for (PopupBase* panel : object->GetComponents<PopupBase>())
        if (Showing(*panel)) top = panel;
    for (engine::Transform* child : node.Children())
        VisitDrawOrder(*child, top);
}

bool IsLoadingScreenShowing() {
    UILoading* loading = UILoading::Current();
    return loading && loading->IsShowing();
}

} // namespace

void BackKey::Update() {
    if (engine::input::GetKeyDown(keyCode)) Back();
}

PopupBase* BackKey::TopPanel() {
    // Canvases come bottom first and each draws its tree in hierarchy order, so the last panel met is on top.
    PopupBase* top = nullptr;
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::AllBottomFirst())
        VisitDrawOrder(canvas->GetTransform(), top);
    return top;
}

bool BackKey::Back() {
    engine::sdk::AdNetwork& ads = engine::sdk::AdNetwork::Instance();
    // Close's result is handed on as it is; even a false one does not let the key reach the panels
    // beneath.
    if (ads.IsShowing()) return ads.Close();
    if (IsLoadingScreenShowing()) return true;
    if (PopupBase* top = TopPanel()) {
        // Home counts as the base screen, so it falls through to LeaveScene instead of BackOn.
        if (dynamic_cast<UIHome*>(top) == nullptr) return BackOn(*top);
    }
    return LeaveScene();
}

bool BackKey::BackOn(PopupBase& panel) {
    // Only the top-most panel answers, even when it has no way back.
    const engine::Ref<engine::ui::Button>* way = &panel.btnClose;
    if (auto* win = dynamic_cast<UIWin*>(&panel)) way = &win->btnHome;
    if (auto* lose = dynamic_cast<UILose*>(&panel)) way = &lose->btnHome;
    if (auto* soon = dynamic_cast<PopupComingSoon*>(&panel)) way = &soon->btnOK;
    if (dynamic_cast<UIGamePlay*>(&panel)) {
        const LevelSession* session = LevelSession::Current();
        GAME_STATE state = session ? session->GameState() : GAME_STATE::NONE;
        // No session gives NONE, so the key is swallowed then too, as in every state but SETUP and
        // PLAY.
        if (state != GAME_STATE::SETUP && state != GAME_STATE::PLAY) return true;
        if (PopupBase* prompt = leavePrompt.Get()) {
            prompt->Show();
            return true;
        }
        return LeaveScene();
    }
    // Press's result is dropped: a missing or hidden button still uses up the key.
    Press(*way);
    return true;
}

bool BackKey::LeaveScene() {
    // NONE means no way back: the press is reported as not taken.
    if (sceneOnBack == SCENE_NAME::NONE) return false;
    if (ResultFlow* results = ResultFlow::Current()) {
        results->ShowLoading({}, {}, sceneOnBack, loadingTime);
        return true;
    }
    UILoading* loading = UILoading::Current();
    if (!loading) return false;
    loading->Show({}, {}, {}, sceneOnBack, loadingTime);
    return true;
}

} // namespace screens
