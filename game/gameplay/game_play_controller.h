#pragma once
// GamePlayController: the one controller of the gameplay scene.
//
// It loads the current level object by its resource path (0.5 s after a start or a replacement), sets
// it up and moves the state to SETUP; arms the drawing manager with the level's strokes and ink; keeps
// the star rating the ink use earns (remaining ink at or above a threshold earns that rating); runs the
// countdown in PLAY; and drives the result flow: WIN first offers the rating prompt or, failing that,
// the promoted-game popup when one is due (WinPrompts), then, once that closes, records the result and,
// after 2 s, offers an interstitial and the win screen; LOSE posts a level record and, after 2 s, the same
// for the lose screen. Restart, next level and skip level replace the level in place.
//
// Writing GameState to a new value stores it and then calls that state's listeners (the controller's
// own reactions were added first, so they run first); writing the current value does nothing.
// In developer mode (SystemVariables::IsHackOwner) the keyboard key W and the HUD's developer win button
// win a level that is being drawn or played (DeveloperWin); neither wins a level that is loading or
// already decided.
//
// The controller holds every panel of the scene: the HUD is set up and shown at each SETUP and hidden when
// the level is replaced; the win and lose screens follow their result by 2 s; the static overlay covers a
// replacement until the next SETUP. It plays the scene's music at start, the bees' loop during PLAY and
// the win and lose clips. A panel or clip the scene does not set is skipped.
//
// The controller is the level the lower layers play in: from Awake to OnDestroy it is the installed
// DrawingHost (what the drawing manager and strokes call) and ActorHost (what bees, hives, dogs and
// hazards call), and at every SETUP it tells the installed game::AutomationHook, when a run has one.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/actors/actor_host.h"
#include "game/actors/game_state.h"
#include "game/drawing/drawing_host.h"
#include "game/gameplay/game_play_controller_event.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/ui_game_play.h"
#include "game/gameplay/ui_lose.h"
#include "game/gameplay/ui_win.h"
#include "game/progression/scene_name.h"
#include "game/progression/ui_loading.h"
#include "toolkit/popup_base.h"

#include <functional>
#include <vector>

#include <memory>

namespace engine {
class Prefab;
}

namespace game::gameplay {

/// The gameplay scene's controller.
class GamePlayController : public engine::Component,
                           public JX_PhysicsDraw2D::DrawingHost,
                           public game::actors::ActorHost {
public:
    /// The shop's page of skins that stars unlock (DOG_TYPE UNLOCK_STAR).
    static constexpr int SHOP_STAR_SKINS = 1;

    // Panels, authored in the scene (all derive from PopupBase but the loading screen).
    engine::Ref<toolkit::PopupBase> uiNoInternet, uiLoadingStatic, uiMessage, uiShop, uiDailyGift;
    engine::Ref<game::progression::UILoading>
        uiLoading; // unset: the scene's own loading screen (UILoading::Current())
    engine::Ref<UIGamePlay> uiGamePlay;
    engine::Ref<UIWin> uiWin;
    engine::Ref<UILose> uiLose;
    engine::Ref<toolkit::PopupBase> uiGetSkin, uiRewardSkin, uiRate, uiPush;
    // Clips, authored in the scene.
    std::shared_ptr<engine::audio::AudioClip> beeClip, winClip, loseClip;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> musicClips;

    /// The live controller, or nullptr.
    static GamePlayController* Instance() { return instance.Get(); }

    /// The running level's state.
    game::actors::GAME_STATE GameState() const override { return gameState; }
    /// Changes the state and calls its listeners (nothing when unchanged).
    void SetGameState(game::actors::GAME_STATE state);
    /// The per-state listener table.
    GamePlayControllerEvent& Event() { return event; }

    /// Stars the ink used so far earns (1..3).
    int StarLevel() const override { return starLevel; }
    /// The star total taken when the level was set up.
    int StarStart() const { return starStart; }
    /// The star goal skin when the level was set up, or nullptr.
    game::collection::DataDogSkin* DogSkinActive() const;
    /// Seconds spent in PLAY in this attempt.
    float TimePlay() const { return timePlay; }
    /// Countdown left, seconds.
    float TimeLevel() const { return timeLevel; }
    /// The loaded level object, or nullptr.
    LevelController* GetLevelController() const { return levelController.Get(); }
    /// Where a stroke last touched something (z = 0).
    engine::Vec3 BeeSmartTarget1() const override { return {drawLinePointEnd.x, drawLinePointEnd.y, 0}; }
    /// Where a dog last touched something (z = 0).
    engine::Vec3 BeeSmartTarget2() const override { return {dogPointEnd.x, dogPointEnd.y, 0}; }

    /// The first stroke of the attempt reached 3 points (acts once per attempt).
    void DrawStarted() override;
    /// Strokes left (shown by the HUD).
    void SetDrawCount(int count) override;
    /// Ink used so far: updates the star rating.
    void UpdateDraw(float drawLengthCurrent, float drawLengthMax) override;
    /// Same as UpdateDraw.
    void UpdateStarLevel(float drawLengthCurrent, float drawLengthMax);
    /// Stars earned with this much ink used (3 when no level is loaded).
    int GetStarLevel(float drawLengthCurrent, float drawLengthMax) const;
    /// A stroke touched something here.
    void UpdatePointLine(engine::Vec2 point) override;
    /// A dog touched something here.
    void UpdatePointDogCollision(engine::Vec2 point) override;
    /// The dog template of the equipped skin (DataDog::GetPathDog), or nullptr without one.
    std::shared_ptr<engine::Prefab> GetDog() const;

    /// Replays the same level.
    void GameRestart();
    /// Moves to the next level (the last level replays).
    void GameNextLevel();
    /// Records the level with 1 star and moves on.
    void SkipLevel();
    /// The developer shortcut: wins in developer mode from SETUP or PLAY only; true when it won.
    bool DeveloperWin();
    /// Shows or hides the static overlay that covers a level replacement.
    void SetLoadingStatic(bool isActive);
    /// Opens the shop on a page of skins (DOG_TYPE), with `close` run when it closes.
    void ShowShop(int type, std::function<void()> close);
    /// Closes the shop.
    void HideShop();
    /// Shows the message popup with a title and a text (nothing when both are empty).
    void ShowMessage(const std::string& title, const std::string& des, std::function<void()> close);
    /// Opens the loading screen towards a scene, filling for `timeLoading` seconds; `actionStart` runs as
    /// it opens and `actionCompleted` when the bar is full, before the scene changes.
    void ShowLoading(std::function<void()> actionStart, std::function<void()> actionCompleted,
                     game::progression::SCENE_NAME scene, float timeLoading);
    /// The current level number (0 without a catalogue).
    static int LevelCurrent();
    /// True on levels 2, 3 and 4.
    bool CheckShowHintTUT() const;
    /// True on levels 2 and 3.
    bool CheckHintFree() const;

    static void DescribeFields(engine::FieldList<GamePlayController>& f) {
        f("uiNoInternet", &GamePlayController::uiNoInternet)("uiLoading", &GamePlayController::uiLoading)(
            "uiLoadingStatic", &GamePlayController::uiLoadingStatic)(
            "uiMessage", &GamePlayController::uiMessage)("uiShop", &GamePlayController::uiShop)(
            "uiDailyGift", &GamePlayController::uiDailyGift)("uiGamePlay", &GamePlayController::uiGamePlay)(
            "uiWin", &GamePlayController::uiWin)("uiLose", &GamePlayController::uiLose)(
            "uiGetSkin", &GamePlayController::uiGetSkin)("uiRewardSkin", &GamePlayController::uiRewardSkin)(
            "uiRate", &GamePlayController::uiRate)("uiPush", &GamePlayController::uiPush)(
            "beeClip", &GamePlayController::beeClip)("winClip", &GamePlayController::winClip)(
            "loseClip", &GamePlayController::loseClip)("musicClips", &GamePlayController::musicClips);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Drawing host.
    bool AcceptsStrokes() const override { return gameState == game::actors::GAME_STATE::SETUP; }
    void StartPlay() override { SetGameState(game::actors::GAME_STATE::PLAY); }
    void ShowTutorial(int index) override;

    // Actor host: the state table and the live level object (LevelController::Instance()).
    void DogDiedInPlay() override { SetGameState(game::actors::GAME_STATE::LOSE); }
    void AddListening(game::actors::GAME_STATE state, Core::Action listener) override;
    void RemoveListening(game::actors::GAME_STATE state, const Core::Action& listener) override;
    engine::GameObject* RandomDog() override;
    void KillDog(game::actors::LevelDog* dog) override;
    engine::Transform* LevelRoot() override;
    int LevelTime() const override;

private:
    void LevelStartup();
    engine::Routine IELoadGame();
    void StartupCompleted();
    void UpdateTime();
    void PlayLevel();
    void Win();
    void WinContinue();
    void Lose();
    engine::Routine IEWin();
    engine::Routine IELose();
    void GameToDefault();
    void Restart();
    bool ShowRate();
    bool ShowPush();

    static inline engine::Ref<GamePlayController> instance;
    GamePlayControllerEvent event;
    engine::Ref<LevelController> levelController;
    float timeLevel = 0;
    engine::Vec2 drawLinePointEnd;
    engine::Vec2 dogPointEnd;
    game::actors::GAME_STATE gameState = game::actors::GAME_STATE::NONE;
    int starLevel = 3;
    int starStart = 0;
    int dogSkinActive = -1;
    float timePlay = 0;
    bool isDrawStart = false;
};

} // namespace game::gameplay
