#include "game/gameplay/game_play_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/collection/data_dog.h"
#include "game/collection/ui_shop.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/automation_hook.h"
#include "game/gameplay/win_prompts.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/game_manager.h"
#include "game/progression/level_log.h"
#include "game/progression/system_variables.h"
#include "toolkit/sound_manager.h"

using game::actors::ActorHost;
using game::actors::GAME_STATE;
using game::actors::LevelDog;
using game::collection::DataDog;
using game::collection::DataDogSkin;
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

using game::actors::ActorHost;
using game::actors::GAME_STATE;
using game::actors::LevelDog;
using game::collection::DataDog;
using game::collection::DataDogSkin;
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

namespace {

int CurrentLevelNumber() {
    return GamePlayController::LevelCurrent();
}

NTool::Sound::SoundManager* Sound() {
    return NTool::Sound::SoundManager::Instance();
}

} // namespace

void GamePlayController::Awake() {
    instance = engine::Ref<GamePlayController>(this);
    gameState = GAME_STATE::NONE;
    event.AddListening(GAME_STATE::PLAY, Core::Delegate<>(this, &GamePlayController::PlayLevel));
    event.AddListening(GAME_STATE::WIN, Core::Delegate<>(this, &GamePlayController::Win));
    event.AddListening(GAME_STATE::LOSE, Core::Delegate<>(this, &GamePlayController::Lose));
    JX_PhysicsDraw2D::DrawingHost::Install(engine::Ref<JX_PhysicsDraw2D::DrawingHost>(this, this));
    ActorHost::Install(engine::Ref<ActorHost>(this, this));
}

void GamePlayController::OnDestroy() {
    event.RemoveListening(GAME_STATE::PLAY, Core::Delegate<>(this, &GamePlayController::PlayLevel));
    event.RemoveListening(GAME_STATE::WIN, Core::Delegate<>(this, &GamePlayController::Win));
    event.RemoveListening(GAME_STATE::LOSE, Core::Delegate<>(this, &GamePlayController::Lose));
    if (instance.Get() == this) instance.Reset();
    JX_PhysicsDraw2D::DrawingHost::Uninstall(this);
    ActorHost::Uninstall(this);
}

int GamePlayController::LevelCurrent() {
    const DataLevelController* catalogue = DataLevelController::Instance();
    return catalogue ? catalogue->LevelCurrent() : 0;
}

void GamePlayController::Start() {
    if (NTool::Sound::SoundManager* sound = Sound()) {
        sound->SetMusicVolume(0.5f);
        if (!musicClips.empty()) {
            auto& clip = musicClips[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(musicClips.size())))];
            if (clip) sound->Background_Play(clip);
        }
    }
    if (auto level = game::TakeStartLevel()) game::SelectLevelForAutomation(*level);
    LevelStartup();
}

void GamePlayController::SetGameState(GAME_STATE state) {
    if (state == gameState) return;
    gameState = state;
    event.TriggerEvent(state);
}

void GamePlayController::LevelStartup() {
    for (LevelController* level : GetGameObject()->GetComponentsInChildren<LevelController>(true))
        engine::Destroy(level->GetGameObject());
    levelController.Reset();
    StartCoroutine(IELoadGame());
}

engine::Routine GamePlayController::IELoadGame() {
    co_await engine::WaitForSeconds{0.5f};
    std::string path = DataLevelController::GetPathLevel(CurrentLevelNumber());
    if (levelController || path.empty()) {
        StartupCompleted();
        co_return;
    }
    auto request = engine::Resources::LoadAsync<engine::Prefab>(path);
    while (request->Progress() < 1)
        co_await engine::WaitForEndOfFrame{};
    if (auto prefab = request->As<engine::Prefab>()) {
        engine::InstantiateDef def;
        def.parent = &GetTransform();
        // A faulty document logs its own error (file, pointer, fault) and leaves nothing behind.
        if (engine::GameObject* root = engine::Instantiate(*prefab, def))
            levelController = engine::Ref<LevelController>(root->GetComponent<LevelController>());
        if (!levelController)
            engine::Log::Error("level '", path, "' could not be set up; the state stays NONE");
    } else {
        engine::Log::Error("level '", path, "' is missing; the state stays NONE");
    }
    StartupCompleted();
}

void GamePlayController::StartupCompleted() {
    LevelController* level = levelController.Get();
    if (!level) return;
    SetGameState(GAME_STATE::SETUP);
    if (const DataLevelController* catalogue = DataLevelController::Instance()) starStart = catalogue->Star();
    DataDog* dog = DataDog::Instance();
    dogSkinActive = dog ? dog->IndexSkinShow() : -1;
    starLevel = 3;
    timeLevel = static_cast<float>(level->Data().Time());
    if (JX_PhysicsDraw2D::PD2_DrawingManager* drawing = JX_PhysicsDraw2D::PD2_DrawingManager::Instance())
        drawing->Setup(level->Data().DrawCount(), level->Data().DrawLengthMax());
    SetDrawCount(level->Data().DrawCount());
    if (UIGamePlay* hud = uiGamePlay.Get()) {
        float inkMax = level->Data().DrawLengthMax();
        if (hud->barStar)
            hud->barStar->OnSetup(level->Data().DrawLengthStar2() / inkMax,
                                  level->Data().DrawLengthStar3() / inkMax, starLevel);
        if (hud->chronograph) hud->chronograph->OnSetup(timeLevel);
        hud->Show();
    }
    level->OnSetup();
    SetLoadingStatic(false);
    if (game::AutomationHook* automation = game::AutomationHook::Current()) automation->LevelSetUp();
}

void GamePlayController::Update() {
    if (SystemVariables::IsHackOwner && engine::input::GetKeyDown("W")) DeveloperWin();
    UpdateTime();
}

bool GamePlayController::DeveloperWin() {
    // Only for a level being drawn or played: a win from NONE or LOSE would record a level that is not
    // loaded or already lost.
    if (!SystemVariables::IsHackOwner) return false;
    if (gameState != GAME_STATE::SETUP && gameState != GAME_STATE::PLAY) return false;
    SetGameState(GAME_STATE::WIN);
    return true;
}

void GamePlayController::UpdateTime() {
    if (gameState != GAME_STATE::PLAY) return;
    timePlay += engine::Time::DeltaTime();
    if (UIGamePlay* hud = uiGamePlay.Get())
        if (hud->chronograph) hud->chronograph->OnUpdate(timeLevel);
    timeLevel -= engine::Time::DeltaTime();
    if (timeLevel <= 0) SetGameState(GAME_STATE::WIN);
}

void GamePlayController::DrawStarted() {
    if (isDrawStart) return;
    isDrawStart = true;
    engine::Log::Info("Draw line start");
    if (UIGamePlay* hud = uiGamePlay.Get()) hud->SetStartGame();
}

void GamePlayController::SetDrawCount(int count) {
    if (UIGamePlay* hud = uiGamePlay.Get()) hud->SetTextDrawCount(count);
}

int GamePlayController::GetStarLevel(float drawLengthCurrent, float drawLengthMax) const {
    const LevelController* level = levelController.Get();
    if (!level) return 3;
    float remaining = drawLengthMax - drawLengthCurrent;
    if (level->Data().DrawLengthStar3() <= remaining) return 3;
    if (level->Data().DrawLengthStar2() <= remaining) return 2;
    return 1;
}

void GamePlayController::UpdateDraw(float drawLengthCurrent, float drawLengthMax) {
    UpdateStarLevel(drawLengthCurrent, drawLengthMax);
}

void GamePlayController::UpdateStarLevel(float drawLengthCurrent, float drawLengthMax) {
    // The rating follows the ink whether or not the HUD shows it: WIN records it.
    starLevel = GetStarLevel(drawLengthCurrent, drawLengthMax);
    if (UIGamePlay* hud = uiGamePlay.Get())
        if (drawLengthMax > 0)
            hud->StarUpdate((drawLengthMax - drawLengthCurrent) / drawLengthMax, starLevel);
}

void GamePlayController::UpdatePointLine(engine::Vec2 point) {
    drawLinePointEnd = point;
}

void GamePlayController::UpdatePointDogCollision(engine::Vec2 point) {
    dogPointEnd = point;
}

void GamePlayController::ShowTutorial(int index) {
    if (LevelController* level = LevelController::Instance()) level->ShowTutorial(index);
}

void GamePlayController::AddListening(GAME_STATE state, Core::Action listener) {
    event.AddListening(state, std::move(listener));
}

void GamePlayController::RemoveListening(GAME_STATE state, const Core::Action& listener) {
    event.RemoveListening(state, listener);
}

engine::GameObject* GamePlayController::RandomDog() {
    LevelController* level = LevelController::Instance();
    LevelDog* dog = level ? level->RandomDog() : nullptr;
    auto* carrier = dynamic_cast<engine::Component*>(dog);
    return carrier ? carrier->GetGameObject() : nullptr;
}

void GamePlayController::KillDog(LevelDog* dog) {
    if (LevelController* level = LevelController::Instance()) level->KillDog(dog);
}

engine::Transform* GamePlayController::LevelRoot() {
    LevelController* level = LevelController::Instance();
    return level ? &level->GetTransform() : nullptr;
}

int GamePlayController::LevelTime() const {
    const LevelController* level = LevelController::Instance();
    return level ? level->Data().time : 0;
}

DataDogSkin* GamePlayController::DogSkinActive() const {
    DataDog* dog = DataDog::Instance();
    return dog ? dog->GetSkin(dogSkinActive) : nullptr;
}

std::shared_ptr<engine::Prefab> GamePlayController::GetDog() const {
    // Without a catalogue or an equipped skin the level has no dog to spawn.
    std::string path = DataDog::GetPathDog();
    if (path.empty()) {
        engine::Log::Warning("No dog skin equipped: the level has no dog");
        return nullptr;
    }
    return engine::Resources::Load<engine::Prefab>(path);
}

void GamePlayController::PlayLevel() {
    engine::Log::Info("Play level");
    if (NTool::Sound::SoundManager* sound = Sound()) {
        sound->StopSoundLoop();
        sound->PlaySoundLoop(beeClip, 1);
    }
}

void GamePlayController::Win() {
    SystemVariables::OnVibrate();
    if (NTool::Sound::SoundManager* sound = Sound()) {
        sound->StopSoundLoop();
        if (winClip) sound->PlaySoundCreateItem(winClip, 1.5f);
    }
    engine::Log::Info("Win");
    if (ShowRate()) return;
    if (ShowPush()) return;
    WinContinue();
}

bool GamePlayController::ShowRate() {
    // A missing panel counts as a prompt not shown (and counts no win).
    PopupBase* rate = uiRate.Get();
    if (!rate) return false;
    int level = CurrentLevelNumber();
    bool isShow = WinPrompts::RateDue(level, WinPrompts::RateSchedule());
    engine::Log::Info("======> rate is show: ", isShow ? "True" : "False");
    if (!isShow) return false;
    rate->Show({}, 0, {}, [self = engine::Ref<GamePlayController>(this)] {
        if (GamePlayController* controller = self.Get()) controller->WinContinue();
    });
    // The promotion due at this win waits for the next one.
    if (WinPrompts::PushDue(level, WinPrompts::PushSchedule())) WinPrompts::PushWaitsForRate();
    return true;
}

bool GamePlayController::ShowPush() {
    PopupBase* push = uiPush.Get();
    if (!push) return false;
    int level = CurrentLevelNumber();
    WinPrompts::Schedule schedule = WinPrompts::PushSchedule();
    engine::Log::Warning("=====> push level: ", level, "/ first: ", schedule.first,
                         "/ step: ", schedule.step);
    bool isShow = WinPrompts::PushDue(level, schedule);
    engine::Log::Warning("======> push is show: ", isShow ? "True" : "False");
    if (!isShow) return false;
    WinPrompts::PushOpening();
    push->Show({}, 0, {}, [self = engine::Ref<GamePlayController>(this)] {
        if (GamePlayController* controller = self.Get()) controller->WinContinue();
    });
    return true;
}

void GamePlayController::WinContinue() {
    if (DataLevelController* catalogue = DataLevelController::Instance())
        catalogue->CompleteLevel(starLevel, timeLevel);
    StartCoroutine(IEWin());
}

engine::Routine GamePlayController::IEWin() {
    co_await engine::WaitForSeconds{2.0f};
    SystemVariables::SetCountShowInter(SystemVariables::CountShowInter() + 1);
    SystemVariables::ShowInter("GAMEPLAY_WIN", CurrentLevelNumber());
    if (UIWin* win = uiWin.Get()) win->Show(starLevel);
}

void GamePlayController::Lose() {
    engine::Log::Info("Lose");
    SystemVariables::OnVibrate();
    if (NTool::Sound::SoundManager* sound = Sound()) sound->StopSoundLoop();
    LevelLog::LogLevel(CurrentLevelNumber(), LevelDifficulty::Easy, engine::Mathf::RoundToInt(timePlay),
                       PassLevelStatus::Fail, "storymode");
    if (NTool::Sound::SoundManager* sound = Sound())
        if (loseClip) sound->PlaySoundCreateItem(loseClip, 1);
    StartCoroutine(IELose());
}

engine::Routine GamePlayController::IELose() {
    co_await engine::WaitForSeconds{2.0f};
    SystemVariables::SetCountShowInter(SystemVariables::CountShowInter() + 1);
    SystemVariables::ShowInter("GAMEPLAY_LOSE", CurrentLevelNumber());
    if (UILose* lose = uiLose.Get()) lose->Show();
}

void GamePlayController::GameToDefault() {
    gameState = GAME_STATE::NONE;
    // The pending win or lose sequence belongs to the attempt being replaced.
    StopAllCoroutines();
    if (NTool::Sound::SoundManager* sound = Sound()) sound->StopSoundLoop();
    if (JX_PhysicsDraw2D::PD2_DrawingManager* drawing = JX_PhysicsDraw2D::PD2_DrawingManager::Instance())
        drawing->ToDefault();
    if (LevelController* level = levelController.Get()) engine::Destroy(level->GetGameObject());
    levelController.Reset();
    if (UIGamePlay* hud = uiGamePlay.Get()) hud->Hide();
    dogPointEnd = {};
    drawLinePointEnd = {};
    timePlay = 0;
    isDrawStart = false;
    engine::Time::SetTimeScale(1);
}

void GamePlayController::Restart() {
    if (NTool::Sound::SoundManager* sound = Sound()) sound->StopSoundLoop();
    StartCoroutine(IELoadGame());
}

void GamePlayController::SetLoadingStatic(bool isActive) {
    PopupBase* overlay = uiLoadingStatic.Get();
    if (!overlay) return;
    if (isActive)
        overlay->Show();
    else
        overlay->Hide();
}

void GamePlayController::ShowShop(int type, std::function<void()> close) {
    // The collection's panels sit in a canvas of their own: unset, the scene's shop is the live one.
    PopupBase* shop = uiShop ? uiShop.Get() : UIShop::Current();
    if (shop) shop->Show(type, 0, {}, std::move(close));
}

void GamePlayController::HideShop() {
    PopupBase* shop = uiShop ? uiShop.Get() : UIShop::Current();
    if (shop) shop->Hide();
}

void GamePlayController::ShowMessage(const std::string& title, const std::string& des,
                                     std::function<void()> close) {
    if (title.empty() && des.empty()) return;
    if (PopupBase* message = uiMessage.Get())
        message->Show(std::make_pair(title, des), 0, {}, std::move(close));
}

void GamePlayController::ShowLoading(std::function<void()> actionStart, std::function<void()> actionCompleted,
                                     SCENE_NAME scene, float timeLoading) {
    UILoading* loading = uiLoading ? uiLoading.Get() : UILoading::Current();
    if (!loading) {
        // A play scene without a loading screen still leaves: the change happens at once.
        engine::Log::Warning("no loading screen: loading ", SceneNameText(scene), " at once");
        if (actionStart) actionStart();
        if (actionCompleted) actionCompleted();
        if (scene != SCENE_NAME::NONE) GameManager::LoadScene(scene);
        return;
    }
    loading->Show({}, std::move(actionStart), std::move(actionCompleted), scene, timeLoading);
}

void GamePlayController::GameRestart() {
    engine::Log::Info("restart level");
    GameToDefault();
    Restart();
}

void GamePlayController::GameNextLevel() {
    engine::Log::Info("next level!");
    if (DataLevelController* catalogue = DataLevelController::Instance()) catalogue->NextLevel();
    GameToDefault();
    Restart();
}

void GamePlayController::SkipLevel() {
    engine::Log::Info("skip level");
    if (DataLevelController* catalogue = DataLevelController::Instance()) {
        catalogue->CompleteLevel(1, 10);
        catalogue->NextLevel();
    }
    GameToDefault();
    Restart();
}

bool GamePlayController::CheckShowHintTUT() const {
    int level = CurrentLevelNumber();
    return level == 2 || level == 3 || level == 4;
}

bool GamePlayController::CheckHintFree() const {
    int level = CurrentLevelNumber();
    return level == 2 || level == 3;
}

} // namespace game::gameplay
