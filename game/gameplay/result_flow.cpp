/*
 * Turns the session's WIN and LOSE events into a delayed result screen and gives other code one
 * way to the scene's panels. A win passes through at most one prompt, then WinContinue records it
 * and starts the delay; a loss starts its delay directly. Two pieces of state link the steps:
 * pending_, the one delayed routine, and winUnrecorded_, which lets several paths call RecordWin
 * while the result is stored once. Open must run before a result arrives, because the handlers use
 * session_ unchecked.
 */
#include "game/gameplay/result_flow.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "game/collection/ui_shop.h"
#include "game/gameplay/win_prompts.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/game_manager.h"
#include "game/progression/level_log.h"
#include "game/progression/system_variables.h"
#include "toolkit/sound_manager.h"

using game::actors::GAME_STATE;
using game::collection::UIShop;
using game::progression::DataLevelController;
using game::progression::GameManager;
using game::progression::LevelDifficulty;
using game::progression::LevelLog;
using game::progression::PassLevelStatus;
using game::progression::SCENE_NAME;
using game::progression::SceneNameText;
using game::progression::SystemVariables;
using game::progression::UILoading;
using toolkit::PopupBase;

namespace game::gameplay {

namespace {

NTool::Sound::SoundManager* Sound() {
    return NTool::Sound::SoundManager::Instance();
}

} // namespace

void ResultFlow::Open(LevelSession& session, ResultFlowDef def) {
    session_ = &session;
    def_ = std::move(def);
    // The flow is not a component itself, so the reference is built with its owner alongside.
    current_ = engine::Ref<ResultFlow>(this, &owner_);
    session.Event().AddListening(GAME_STATE::WIN, Core::Delegate<>(this, &ResultFlow::Win));
    session.Event().AddListening(GAME_STATE::LOSE, Core::Delegate<>(this, &ResultFlow::Lose));
}

void ResultFlow::Close() {
    if (session_) {
        session_->Event().RemoveListening(GAME_STATE::WIN, Core::Delegate<>(this, &ResultFlow::Win));
        session_->Event().RemoveListening(GAME_STATE::LOSE, Core::Delegate<>(this, &ResultFlow::Lose));
    }
    // Clears the shared pointer only if it still names this flow, so closing an old flow after a
    // new one has opened leaves the new one current.
    if (current_.RawUnchecked() == this) current_.Reset();
}

void ResultFlow::Cancel() {
    owner_.StopCoroutine(pending_);
    // A win not yet recorded is dropped here, so a caller that wants to keep it must call
    // RecordWin first.
    winUnrecorded_ = false;
}

void ResultFlow::Win() {
    SystemVariables::OnVibrate();
    if (NTool::Sound::SoundManager* sound = Sound()) {
        sound->StopSoundLoop();
        if (def_.winClip) sound->PlaySoundCreateItem(def_.winClip, 1.5f);
    }
    engine::Log::Info("Win");
    // Set before any prompt opens, because the player may leave through ShowLoading while the
    // prompt is up, and RecordWin stores nothing without this flag.
    winUnrecorded_ = true;
    // Exactly one of the three paths goes on: a prompt that opens returns true and calls
    // WinContinue when it closes, otherwise the code below does so now.
    if (ShowRate()) return;
    if (ShowPush()) return;
    WinContinue();
}

bool ResultFlow::ShowRate() {
    // A missing panel counts as a prompt not shown (and counts no win).
    PopupBase* rate = def_.rate.Get();
    if (!rate) return false;
    WinPrompts* prompts = WinPrompts::Current();
    int level = session_->Level();
    bool isShow = prompts && prompts->RateDue(level, prompts->RateSchedule());
    engine::Log::Info("======> rate is show: ", isShow ? "True" : "False");
    if (!isShow) return false;
    rate->Show({}, 0, {}, [self = engine::Ref<ResultFlow>(this, &owner_)] {
        if (ResultFlow* flow = self.Get()) flow->WinContinue();
    });
    // The promotion due at this win waits for the next one.
    if (prompts->PushDue(level, prompts->PushSchedule())) prompts->PushWaitsForRate();
    return true;
}

bool ResultFlow::ShowPush() {
    PopupBase* push = def_.push.Get();
    if (!push) return false;
    WinPrompts* prompts = WinPrompts::Current();
    int level = session_->Level();
    // The empty schedule only feeds the log line; without prompts isShow is false anyway.
    WinPrompts::Schedule schedule = prompts ? prompts->PushSchedule() : WinPrompts::Schedule{};
    engine::Log::Warning("=====> push level: ", level, "/ first: ", schedule.first,
                         "/ step: ", schedule.step);
    bool isShow = prompts && prompts->PushDue(level, schedule);
    engine::Log::Warning("======> push is show: ", isShow ? "True" : "False");
    if (!isShow) return false;
    prompts->PushOpening();
    push->Show({}, 0, {}, [self = engine::Ref<ResultFlow>(this, &owner_)] {
        if (ResultFlow* flow = self.Get()) flow->WinContinue();
    });
    return true;
}

void ResultFlow::RecordWin() {
    if (!winUnrecorded_ || !session_) return;
    // If the player leaves from an open prompt, ShowLoading records the win, and a later
    // WinContinue finds the flag cleared and does not record it again.
    winUnrecorded_ = false;
    if (DataLevelController* catalogue = DataLevelController::Instance())
        catalogue->CompleteLevel(session_->StarLevel(), session_->TimeLevel());
}

void ResultFlow::WinContinue() {
    // Recording comes before the delay, so a Cancel during those 2 seconds stops the win screen
    // but not the stored result.
    RecordWin();
    pending_ = owner_.StartCoroutine(IEWin());
}

engine::Routine ResultFlow::IEWin() {
    co_await engine::WaitForSeconds{2.0f};
    SystemVariables::SetCountShowInter(SystemVariables::CountShowInter() + 1);
    SystemVariables::ShowInter("GAMEPLAY_WIN", session_->Level());
    if (PopupBase* win = def_.win.Get()) win->Show(session_->StarLevel());
}

void ResultFlow::Lose() {
    engine::Log::Info("Lose");
    SystemVariables::OnVibrate();
    if (NTool::Sound::SoundManager* sound = Sound()) sound->StopSoundLoop();
    // The failure is logged at once, so cancelling the delayed screen does not lose the record.
    LevelLog::LogLevel(session_->Level(), LevelDifficulty::Easy,
                       engine::Mathf::RoundToInt(session_->TimePlay()), PassLevelStatus::Fail, "storymode");
    if (NTool::Sound::SoundManager* sound = Sound())
        if (def_.loseClip) sound->PlaySoundCreateItem(def_.loseClip, 1);
    pending_ = owner_.StartCoroutine(IELose());
}

engine::Routine ResultFlow::IELose() {
    co_await engine::WaitForSeconds{2.0f};
    // The counter goes up before the request, so ShowInter runs with this result already counted.
    SystemVariables::SetCountShowInter(SystemVariables::CountShowInter() + 1);
    SystemVariables::ShowInter("GAMEPLAY_LOSE", session_->Level());
    if (PopupBase* lose = def_.lose.Get()) lose->Show();
}

void ResultFlow::SetLoadingStatic(bool isActive) {
    PopupBase* overlay = def_.loadingStatic.Get();
    if (!overlay) return;
    if (isActive)
        overlay->Show();
    else
        overlay->Hide();
}

PopupBase* ResultFlow::Shop() const {
    // The collection's panels sit in a canvas of their own: unset, the scene's shop is the live one.
    return def_.shop ? def_.shop.Get() : UIShop::Current();
}

void ResultFlow::ShowShop(int type, std::function<void()> close) {
    // `close` is handed to the panel; with no shop it is not called, so callers must not rely on
    // it.
    if (PopupBase* shop = Shop()) shop->Show(type, 0, {}, std::move(close));
}

void ResultFlow::HideShop() {
    if (PopupBase* shop = Shop()) shop->Hide();
}

void ResultFlow::ShowMessage(const std::string& title, const std::string& des, std::function<void()> close) {
    // Either text alone is enough to open the popup. When both are empty, `close` is not run.
    if (title.empty() && des.empty()) return;
    if (PopupBase* message = def_.message.Get())
        message->Show(std::make_pair(title, des), 0, {}, std::move(close));
}

void ResultFlow::ShowLoading(std::function<void()> actionStart, std::function<void()> actionCompleted,
                             SCENE_NAME scene, float timeLoading) {
    RecordWin();
    UILoading* loading = def_.loading ? def_.loading.Get() : UILoading::Current();
    if (!loading) {
        // A play scene without a loading screen still leaves: the change happens at once.
        engine::Log::Warning("no loading screen: loading ", SceneNameText(scene), " at once");
        // Keeps the loading screen's order: start, completed, then the scene change. NONE runs the
        // two callbacks and stays in the scene; timeLoading has no effect here.
        if (actionStart) actionStart();
        if (actionCompleted) actionCompleted();
        if (scene != SCENE_NAME::NONE) GameManager::LoadScene(scene);
        return;
    }
    loading->Show({}, std::move(actionStart), std::move(actionCompleted), scene, timeLoading);
}

} // namespace game::gameplay
