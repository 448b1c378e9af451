#pragma once
// LevelSession: one level being played, from its number to its result.
//
// The session loads a level by its number (Begin takes the number a run handed over, start_level.h,
// unlocking up to it with one catalogue call, or else the catalogue's current level), 0.5 s after a
// start or a replacement, sets it up and moves the state to SETUP; arms the drawing manager with the
// level's strokes and ink; keeps the star rating the ink use earns (remaining ink at or above a
// threshold earns that rating); and runs the countdown in PLAY, which ends in WIN when it runs out.
// Restart, next level and skip level replace the level in place; what happens after WIN or LOSE is the
// result flow's (result_flow.h), which listens to the state table like any other part.
//
// Writing GameState to a new value stores it and then calls that state's listeners (the session's own
// reaction to PLAY, the bees' loop, was added first); writing the current value does nothing.
// In developer mode (SystemVariables::IsHackOwner) the keyboard key W and the HUD's developer win button
// win a level that is being drawn or played (DeveloperWin); neither wins a level that is loading or
// already decided.
//
// The session is the level the lower layers play in: while open it is the installed DrawingHost (what
// the drawing manager and strokes call) and ActorHost (what bees, hives, dogs and hazards call), and at
// every SETUP it tells the installed game::AutomationHook, when a run has one. Which levels grant the
// hint for free and show its pointing hand at once is the level catalogue's data (DataLevel).
//
// The session is not a component: the scene's GamePlayController owns it and lends it its object (the
// level object's parent, the runner of its routines).

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/actors/actor_host.h"
#include "game/actors/game_state.h"
#include "game/collection/data_dog_skin.h"
#include "game/drawing/drawing_host.h"
#include "game/gameplay/game_play_controller_event.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/level_hud.h"
#include "game/progression/data_level.h"

#include <functional>
#include <memory>

namespace game::gameplay {

/// What a session is given by its owner.
struct LevelSessionDef {
    /// The heads-up display, or empty for none.
    engine::Ref<LevelHud> hud;
    /// The bees' loop during PLAY, or none.
    std::shared_ptr<engine::audio::AudioClip> beeClip;
    /// Runs once a level is set up, after the level object's own set-up.
    std::function<void()> onLevelReady;
    /// Runs when the attempt is replaced (restart, next, skip): what followed its result is void.
    std::function<void()> onAttemptEnds;
};

/// One level being played.
class LevelSession final : public JX_PhysicsDraw2D::DrawingHost, public game::actors::ActorHost {
public:
    /// A session that plays under `owner` (which must outlive it).
    explicit LevelSession(engine::Component& owner) : owner_(owner) {}
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    /// The open session, or nullptr outside the play scene.
    static LevelSession* Current() { return current_.Get(); }

    /// Takes what the owner gives, installs the session as both hosts and adds its PLAY reaction.
    void Open(LevelSessionDef def);
    /// Uninstalls the session and removes its reaction.
    void Close();
    /// Loads the handed level (unlocked up to first) or the catalogue's current one.
    void Begin();
    /// The developer key and the countdown; once a frame.
    void Update();

    /// The running level's state.
    game::actors::GAME_STATE GameState() const override { return gameState_; }
    /// Changes the state and calls its listeners (nothing when unchanged).
    void SetGameState(game::actors::GAME_STATE state);
    /// The per-state listener table.
    GamePlayControllerEvent& Event() { return event_; }

    /// The number of the level being played (0 without a catalogue).
    int Level() const { return level_; }
    /// Stars the ink used so far earns (1..3).
    int StarLevel() const override { return starLevel_; }
    /// The star total taken when the level was set up.
    int StarStart() const { return starStart_; }
    /// The star goal skin when the level was set up, or nullptr.
    game::collection::DataDogSkin* DogSkinActive() const;
    /// Seconds spent in PLAY in this attempt.
    float TimePlay() const { return timePlay_; }
    /// Countdown left, seconds.
    float TimeLevel() const { return timeLevel_; }
    /// The loaded level object, or nullptr.
    LevelController* GetLevelController() const { return levelController_.Get(); }
    /// Stars earned with this much ink used (3 when no level is loaded).
    int GetStarLevel(float drawLengthCurrent, float drawLengthMax) const;
    /// True on the levels the catalogue marks to show the hint's pointing hand at once.
    bool CheckShowHintTUT() const;
    /// True on the levels the catalogue marks to grant the hint without an advertisement.
    bool CheckHintFree() const;

    /// Replays the same level.
    void GameRestart();
    /// Moves to the next level (the last level replays).
    void GameNextLevel();
    /// Records the level with 1 star and moves on.
    void SkipLevel();
    /// The developer shortcut: wins in developer mode from SETUP or PLAY only; true when it won.
    bool DeveloperWin();

    // Drawing host.
    bool AcceptsStrokes() const override { return gameState_ == game::actors::GAME_STATE::SETUP; }
    void DrawStarted() override;
    void UpdateDraw(float drawLengthCurrent, float drawLengthMax) override;
    void SetDrawCount(int count) override;
    void StartPlay() override { SetGameState(game::actors::GAME_STATE::PLAY); }
    void ShowTutorial(int index) override;
    void UpdatePointLine(engine::Vec2 point) override { drawLinePointEnd_ = point; }

    // Actor host: the state table and the live level object (LevelController::Instance()).
    void DogDiedInPlay(game::actors::LoseCause cause) override {
        loseCause_ = cause;
        SetGameState(game::actors::GAME_STATE::LOSE);
    }
    /// What killed the dog in this attempt (None until a dog died in PLAY).
    game::actors::LoseCause LoseCause() const { return loseCause_; }
    void AddListening(game::actors::GAME_STATE state, Core::Action listener) override;
    void RemoveListening(game::actors::GAME_STATE state, const Core::Action& listener) override;
    engine::Vec3 BeeSmartTarget1() const override { return {drawLinePointEnd_.x, drawLinePointEnd_.y, 0}; }
    engine::Vec3 BeeSmartTarget2() const override { return {dogPointEnd_.x, dogPointEnd_.y, 0}; }
    void UpdatePointDogCollision(engine::Vec2 point) override { dogPointEnd_ = point; }
    engine::GameObject* RandomDog() override;
    void KillDog(game::actors::LevelDog* dog) override;
    engine::Transform* LevelRoot() override;
    int LevelTime() const override;

private:
    void Load(int level);
    engine::Routine IELoadGame();
    void StartupCompleted();
    void UpdateTime();
    void PlayLevel();
    void GameToDefault();
    void Replace(int level);
    const game::progression::DataLevel* Entry() const;

    static inline engine::Ref<LevelSession> current_;
    engine::Component& owner_;
    LevelSessionDef def_;
    GamePlayControllerEvent event_;
    engine::Ref<LevelController> levelController_;
    engine::RoutineId loading_ = 0;
    int level_ = 0;
    float timeLevel_ = 0;
    engine::Vec2 drawLinePointEnd_;
    engine::Vec2 dogPointEnd_;
    game::actors::GAME_STATE gameState_ = game::actors::GAME_STATE::NONE;
    int starLevel_ = 3;
    int starStart_ = 0;
    int dogSkinActive_ = -1;
    float timePlay_ = 0;
    bool isDrawStart_ = false;
    game::actors::LoseCause loseCause_ = game::actors::LoseCause::None;
};

} // namespace game::gameplay
