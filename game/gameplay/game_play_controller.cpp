#include "game/gameplay/game_play_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/collection/data_dog.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/automation_hook.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/level_log.h"
#include "game/progression/system_variables.h"

namespace {

int CurrentLevelNumber() {
    const DataLevelController* catalogue = DataLevelController::Instance();
    return catalogue ? catalogue->LevelCurrent() : 0;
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

void GamePlayController::Start() {
    // Music starts here once the sound manager exists.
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
    starLevel = 3;
    timeLevel = static_cast<float>(level->Data().Time());
    if (JX_PhysicsDraw2D::PD2_DrawingManager* drawing = JX_PhysicsDraw2D::PD2_DrawingManager::Instance())
        drawing->Setup(level->Data().DrawCount(), level->Data().DrawLengthMax());
    SetDrawCount(level->Data().DrawCount());
    level->OnSetup();
    if (game::AutomationHook* automation = game::AutomationHook::Current()) automation->LevelSetUp();
}

void GamePlayController::Update() {
    if (engine::input::GetKeyDown("W")) SetGameState(GAME_STATE::WIN);
    UpdateTime();
}

void GamePlayController::UpdateTime() {
    if (gameState != GAME_STATE::PLAY) return;
    timePlay += engine::Time::DeltaTime();
    timeLevel -= engine::Time::DeltaTime();
    if (timeLevel <= 0) SetGameState(GAME_STATE::WIN);
}

void GamePlayController::DrawStarted() {
    if (isDrawStart) return;
    isDrawStart = true;
    engine::Log::Info("Draw line start");
}

void GamePlayController::SetDrawCount(int /*count*/) {
    // The HUD shows the strokes left once it exists.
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
}

void GamePlayController::Win() {
    SystemVariables::OnVibrate();
    engine::Log::Info("Win");
    if (ShowRate()) return;
    if (ShowPush()) return;
    WinContinue();
}

bool GamePlayController::ShowRate() {
    // No rating panel in the scene yet: a missing panel counts as a prompt not shown.
    return false;
}

bool GamePlayController::ShowPush() {
    // No cross-promotion panel in the scene yet.
    return false;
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
    // The win screen shows starLevel here once it exists.
}

void GamePlayController::Lose() {
    engine::Log::Info("Lose");
    SystemVariables::OnVibrate();
    LogManager::LogLevel(CurrentLevelNumber(), LevelDifficulty::Easy, engine::Mathf::RoundToInt(timePlay),
                         PassLevelStatus::Fail, "storymode");
    StartCoroutine(IELose());
}

engine::Routine GamePlayController::IELose() {
    co_await engine::WaitForSeconds{2.0f};
    SystemVariables::SetCountShowInter(SystemVariables::CountShowInter() + 1);
    SystemVariables::ShowInter("GAMEPLAY_LOSE", CurrentLevelNumber());
    // The lose screen shows here once it exists.
}

void GamePlayController::GameToDefault() {
    gameState = GAME_STATE::NONE;
    // The pending win or lose sequence belongs to the attempt being replaced.
    StopAllCoroutines();
    if (JX_PhysicsDraw2D::PD2_DrawingManager* drawing = JX_PhysicsDraw2D::PD2_DrawingManager::Instance())
        drawing->ToDefault();
    if (LevelController* level = levelController.Get()) engine::Destroy(level->GetGameObject());
    levelController.Reset();
    dogPointEnd = {};
    drawLinePointEnd = {};
    timePlay = 0;
    isDrawStart = false;
    engine::Time::SetTimeScale(1);
}

void GamePlayController::Restart() {
    StartCoroutine(IELoadGame());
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
