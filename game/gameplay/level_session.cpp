/*
 * Runs a level attempt as a state machine: load, SETUP, PLAY, then WIN or LOSE. Begin and Replace
 * both go through Load, whose routine instantiates the level and hands over to StartupCompleted.
 * From there the drawing manager reports ink and starts play through the host methods, while
 * Update counts down to WIN and a dog's death leads to LOSE. State changes during an attempt pass
 * through SetGameState, which notifies the listener table. Open must come before Begin, since it
 * supplies the HUD and callbacks and installs the hosts.
 */
#include "game/gameplay/level_session.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/collection/data_dog.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/gameplay/automation_hook.h"
#include "game/gameplay/start_level.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/system_variables.h"
#include "toolkit/sound_manager.h"

using game::actors::ActorHost;
using game::actors::GAME_STATE;
using game::actors::LevelDog;
using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::progression::DataLevel;
using game::progression::DataLevelController;
using game::progression::SystemVariables;

namespace game::gameplay {

namespace {

NTool::Sound::SoundManager* Sound() {
    return NTool::Sound::SoundManager::Instance();
}

JX_PhysicsDraw2D::PD2_DrawingManager* Drawing() {
    return JX_PhysicsDraw2D::PD2_DrawingManager::Instance();
}

} // namespace

void LevelSession::Open(LevelSessionDef def) {
    def_ = std::move(def);
    current_ = engine::Ref<LevelSession>(this, &owner_);
    gameState_ = GAME_STATE::NONE;
    event_.AddListening(GAME_STATE::PLAY, Core::Delegate<>(this, &LevelSession::PlayLevel));
    JX_PhysicsDraw2D::DrawingHost::Install(engine::Ref<JX_PhysicsDraw2D::DrawingHost>(this, &owner_));
    ActorHost::Install(engine::Ref<ActorHost>(this, &owner_));
}

void LevelSession::Close() {
    event_.RemoveListening(GAME_STATE::PLAY, Core::Delegate<>(this, &LevelSession::PlayLevel));
    // Cleared only while it still names this session, so closing an old one cannot unregister a
    // newer one.
    if (current_.RawUnchecked() == this) current_.Reset();
    JX_PhysicsDraw2D::DrawingHost::Uninstall(this);
    ActorHost::Uninstall(this);
}

void LevelSession::Begin() {
    DataLevelController* catalogue = DataLevelController::Instance();
    int level = catalogue ? catalogue->LevelCurrent() : 0;
    if (std::optional<int> asked = game::TakeStartLevel()) {
        // The requested level replaces the default only when the catalogue accepts it. Otherwise
        // `level` keeps the catalogue's current number, or 0 without a catalogue, and loading goes
        // on with that.
        if (catalogue && catalogue->UnlockUpTo(*asked)) {
            level = *asked;
        } else {
            engine::Log::Error("--level ", *asked, " is not a level of the catalogue (1 to ",
                               catalogue ? catalogue->TotalLevel() : 0, ")");
            game::RefuseStartLevel();
        }
    }
    // Level objects already standing under the owner are removed, so the one loaded below does not
    // share the scene with them.
    for (LevelController* old : owner_.GetGameObject()->GetComponentsInChildren<LevelController>(true))
        engine::Destroy(old->GetGameObject());
    levelController_.Reset();
    Load(level);
}

void LevelSession::Load(int level) {
    level_ = level;
    // The id is kept so GameToDefault can stop a load in progress. Otherwise a restart 0.3 s into
    // the wait would leave two routines running, and both would reach StartupCompleted.
    loading_ = owner_.StartCoroutine(IELoadGame());
}

void LevelSession::SetGameState(GAME_STATE state) {
    if (state == gameState_) return;
    // Stored before the listeners run, so a listener that sets the same state again returns at the
    // check above instead of recursing.
    gameState_ = state;
    event_.TriggerEvent(state);
}

engine::Routine LevelSession::IELoadGame() {
    co_await engine::WaitForSeconds{0.5f};
    std::string path = DataLevelController::GetPathLevel(level_);
    // A level already held is set up again without loading. With an empty path and no level,
    // StartupCompleted returns at once and the state stays NONE.
    if (levelController_ || path.empty()) {
        StartupCompleted();
        co_return;
    }
    auto request = engine::Resources::LoadAsync<engine::Prefab>(path);
    while (request->Progress() < 1)
        co_await engine::WaitForEndOfFrame{};
    if (auto prefab = request->As<engine::Prefab>()) {
        engine::InstantiateDef def;
        def.parent = &owner_.GetTransform();
        // A faulty document logs its own error (file, pointer, fault) and leaves nothing behind.
        if (engine::GameObject* root = engine::Instantiate(*prefab, def))
            levelController_ = engine::Ref<LevelController>(root->GetComponent<LevelController>());
        // Reached when instantiation gave nothing, and also when the root object has no
        // LevelController.
        if (!levelController_)
            engine::Log::Error("level '", path, "' could not be set up; the state stays NONE");
    } else {
        engine::Log::Error("level '", path, "' is missing; the state stays NONE");
    }
    StartupCompleted();
}

void LevelSession::StartupCompleted() {
    LevelController* level = levelController_.Get();
    if (!level) return;
    // SETUP listeners run here, before the star total, skin, countdown and dogs below are in
    // place, so they cannot rely on those values. Strokes are accepted from this point.
    SetGameState(GAME_STATE::SETUP);
    if (const DataLevelController* catalogue = DataLevelController::Instance())
        starStart_ = catalogue->Star();
    DataDog* dog = DataDog::Instance();
    // Only the index is kept, and DogSkinActive resolves it on demand. The goal therefore stays
    // the one of this set-up even if the shown skin changes during play.
    dogSkinActive_ = dog ? dog->IndexSkinShow() : -1;
    starLevel_ = 3;
    const DataInLevel& data = level->Data();
    timeLevel_ = static_cast<float>(data.Time());
    if (JX_PhysicsDraw2D::PD2_DrawingManager* drawing = Drawing())
        drawing->Setup(data.DrawCount(), data.DrawLengthMax());
    // Sent directly, so the HUD gets its stroke count even without a drawing manager.
    SetDrawCount(data.DrawCount());
    if (LevelHud* hud = def_.hud.Get()) hud->LevelSetUp(data, timeLevel_, starLevel_);
    level->OnSetup();
    // Called after the level's own set-up, so the callback and the automation hook both find the
    // dogs spawned.
    if (def_.onLevelReady) def_.onLevelReady();
    if (game::AutomationHook* automation = game::AutomationHook::Current()) automation->LevelSetUp();
}

void LevelSession::Update() {
    // Handled before the countdown: after a win here, UpdateTime sees a state other than PLAY and
    // leaves the clock alone.
    if (SystemVariables::IsHackOwner && engine::input::GetKeyDown("W")) DeveloperWin();
    UpdateTime();
}

bool LevelSession::DeveloperWin() {
    // Only for a level being drawn or played: a win from NONE or LOSE would record a level that is not
    // loaded or already lost.
    if (!SystemVariables::IsHackOwner) return false;
    if (gameState_ != GAME_STATE::SETUP && gameState_ != GAME_STATE::PLAY) return false;
    SetGameState(GAME_STATE::WIN);
    return true;
}

void LevelSession::UpdateTime() {
    if (gameState_ != GAME_STATE::PLAY) return;
    timePlay_ += engine::Time::DeltaTime();
    // The HUD gets the value before this frame is subtracted. With 8 s left and a 0.02 s frame it
    // shows 8 while 7.98 is stored. A level with a positive time never sends zero or less, because
    // reaching it ends PLAY below.
    if (LevelHud* hud = def_.hud.Get()) hud->CountdownLeft(timeLevel_);
    timeLevel_ -= engine::Time::DeltaTime();
    if (timeLevel_ <= 0) SetGameState(GAME_STATE::WIN);
}

void LevelSession::DrawStarted() {
    // Later strokes of the same attempt stop here; GameToDefault clears the flag for the next one.
    if (isDrawStart_) return;
    isDrawStart_ = true;
    engine::Log::Info("Draw line start");
    if (LevelHud* hud = def_.hud.Get()) hud->DrawingBegan();
}

void LevelSession::SetDrawCount(int count) {
    if (LevelHud* hud = def_.hud.Get()) hud->StrokesLeft(count);
}

int LevelSession::GetStarLevel(float drawLengthCurrent, float drawLengthMax) const {
    const LevelController* level = levelController_.Get();
    if (!level) return 3;
    // The thresholds are compared with the ink left, not the ink used. If they are 14 and 8 out of
    // 20, using 6 leaves 14 and earns 3 stars, using 7 leaves 13 and earns 2, and using 13 leaves
    // 7 and earns 1.
    float remaining = drawLengthMax - drawLengthCurrent;
    if (level->Data().DrawLengthStar3() <= remaining) return 3;
    if (level->Data().DrawLengthStar2() <= remaining) return 2;
    return 1;
}

void LevelSession::UpdateDraw(float drawLengthCurrent, float drawLengthMax) {
    // The rating follows the ink whether or not the HUD shows it: WIN records it.
    starLevel_ = GetStarLevel(drawLengthCurrent, drawLengthMax);
    // Using 5 of 20 sends 0.75. An allowance of zero would divide by zero, so the bar is then left
    // as it is.
    if (LevelHud* hud = def_.hud.Get())
        if (drawLengthMax > 0) hud->InkLeft((drawLengthMax - drawLengthCurrent) / drawLengthMax, starLevel_);
}

void LevelSession::ShowTutorial(int index) {
    // Asks the live instance rather than `levelController_`, so a level that has woken is found
    // even before IELoadGame has stored its reference.
    if (LevelController* level = LevelController::Instance()) level->ShowTutorial(index);
}

void LevelSession::AddListening(GAME_STATE state, Core::Action listener) {
    event_.AddListening(state, std::move(listener));
}

void LevelSession::RemoveListening(GAME_STATE state, const Core::Action& listener) {
    event_.RemoveListening(state, listener);
}

engine::GameObject* LevelSession::RandomDog() {
    LevelController* level = LevelController::Instance();
    LevelDog* dog = level ? level->RandomDog() : nullptr;
    // The cast goes from the dog interface to the component carrying it. No level, no dog or a dog
    // that is not a component all end in nullptr.
    auto* carrier = dynamic_cast<engine::Component*>(dog);
    return carrier ? carrier->GetGameObject() : nullptr;
}

void LevelSession::KillDog(LevelDog* dog) {
    if (LevelController* level = LevelController::Instance()) level->KillDog(dog);
}

engine::Transform* LevelSession::LevelRoot() {
    LevelController* level = LevelController::Instance();
    return level ? &level->GetTransform() : nullptr;
}

int LevelSession::LevelTime() const {
    const LevelController* level = LevelController::Instance();
    // The level's full authored time, not what is left of the countdown; 0 when no level is live.
    return level ? level->Data().time : 0;
}

DataDogSkin* LevelSession::DogSkinActive() const {
    DataDog* dog = DataDog::Instance();
    return dog ? dog->GetSkin(dogSkinActive_) : nullptr;
}

// Looked up by number on each call. Without a catalogue or an entry, both hint checks below answer
// false.
const DataLevel* LevelSession::Entry() const {
    DataLevelController* catalogue = DataLevelController::Instance();
    return catalogue ? catalogue->GetLevelObject(level_) : nullptr;
}

bool LevelSession::CheckShowHintTUT() const {
    const DataLevel* entry = Entry();
    return entry && entry->ShowHintTUT();
}

bool LevelSession::CheckHintFree() const {
    const DataLevel* entry = Entry();
    return entry && entry->HintFree();
}

void LevelSession::PlayLevel() {
    engine::Log::Info("Play level");
    if (NTool::Sound::SoundManager* sound = Sound()) {
        // Stops the loop already playing before the bees' loop takes over.
        sound->StopSoundLoop();
        sound->PlaySoundLoop(def_.beeClip, 1);
    }
}

void LevelSession::GameToDefault() {
    // Written directly, so no NONE listener runs. It must leave the old state: a restart from
    // SETUP would otherwise make the next SetGameState(SETUP) a no-op, and its listeners would
    // miss the new level. It also ends stroke input and the countdown at once.
    gameState_ = GAME_STATE::NONE;
    owner_.StopCoroutine(loading_);
    if (def_.onAttemptEnds) def_.onAttemptEnds();
    if (NTool::Sound::SoundManager* sound = Sound()) sound->StopSoundLoop();
    if (JX_PhysicsDraw2D::PD2_DrawingManager* drawing = Drawing()) drawing->ToDefault();
    if (LevelController* level = levelController_.Get()) engine::Destroy(level->GetGameObject());
    // Must be empty for the next load, because IELoadGame skips loading while a level is held.
    levelController_.Reset();
    if (LevelHud* hud = def_.hud.Get()) hud->LevelGone();
    // These are the values StartupCompleted does not set. Rating, countdown and skin index keep
    // the old attempt's values until the next set-up overwrites them.
    dogPointEnd_ = {};
    drawLinePointEnd_ = {};
    timePlay_ = 0;
    isDrawStart_ = false;
    loseCause_ = game::actors::LoseCause::None;
    // A time scale changed during the ended attempt does not carry over into the next.
    engine::Time::SetTimeScale(1);
}

void LevelSession::Replace(int level) {
    // Has to come before Load: it stops the routine in `loading_`, which would otherwise be the
    // new one.
    GameToDefault();
    if (NTool::Sound::SoundManager* sound = Sound()) sound->StopSoundLoop();
    Load(level);
}

void LevelSession::GameRestart() {
    engine::Log::Info("restart level");
    Replace(level_);
}

void LevelSession::GameNextLevel() {
    engine::Log::Info("next level!");
    DataLevelController* catalogue = DataLevelController::Instance();
    // Without a catalogue there is no next number, so the same level is loaded again.
    Replace(catalogue ? catalogue->NextLevel() : level_);
}

void LevelSession::SkipLevel() {
    engine::Log::Info("skip level");
    int next = level_;
    if (DataLevelController* catalogue = DataLevelController::Instance()) {
        // Recorded before the next level is asked for, so NextLevel answers from a catalogue that
        // already has this result. Without a catalogue nothing is recorded and the current level
        // reloads.
        catalogue->CompleteLevel(1, 10);
        next = catalogue->NextLevel();
    }
    Replace(next);
}

} // namespace game::gameplay
