#pragma once
// GamePlayController: the gameplay scene's component. It holds what the scene document authors (every
// panel of the scene and its clips) and owns the two parts that play: the level session
// (level_session.h: the state, the level, the hosts the lower layers call) and the result flow
// (result_flow.h: win, lose, the prompts, shop, message and loading panels). From Awake to OnDestroy
// both are open; Start plays the scene's music and begins the session. A panel or clip the scene does
// not set is skipped.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/gameplay/level_session.h"
#include "game/gameplay/result_flow.h"
#include "game/gameplay/ui_game_play.h"
#include "game/gameplay/ui_lose.h"
#include "game/gameplay/ui_win.h"
#include "game/progression/ui_loading.h"
#include "toolkit/popup_base.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::gameplay {

/// The gameplay scene's controller.
class GamePlayController : public engine::Component {
public:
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

    /// The level being played.
    game::gameplay::LevelSession& Session() { return session; }
    /// What follows its result.
    game::gameplay::ResultFlow& Results() { return results; }
    /// The running level's state.
    game::actors::GAME_STATE GameState() const { return session.GameState(); }
    /// Shows the message popup with a title and a text (nothing when both are empty).
    void ShowMessage(const std::string& title, const std::string& des, std::function<void()> close) {
        results.ShowMessage(title, des, std::move(close));
    }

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

private:
    static inline engine::Ref<GamePlayController> instance;
    game::gameplay::LevelSession session{*this};
    game::gameplay::ResultFlow results{*this};
};

} // namespace game::gameplay
