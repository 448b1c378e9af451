#pragma once
// ResultFlow: what follows a level's result, and the play scene's shop, message and loading panels.
//
// WIN first offers the rating prompt or, failing that, the promoted-game popup when one is due
// (WinPrompts); once that closes it records the result in the catalogue and, after 2 s, offers an
// interstitial and the win screen. LOSE posts a level record and, after 2 s, the same for the lose
// screen. Win and lose play their clips, and both vibrate. A replaced attempt (restart, next, skip)
// cancels the pending screen (Cancel). The static overlay covers a level replacement until the next
// SETUP; the loading screen leads out of the scene, and a win still waiting behind its prompt is recorded
// before it does, so leaving never loses a win. A panel or clip the scene does not set is skipped.
//
// The flow listens to its level session's state table and reads the session's results; the session
// knows nothing of it. Like the session it is not a component: the scene's GamePlayController owns it.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/gameplay/level_session.h"
#include "game/progression/scene_name.h"
#include "game/progression/ui_loading.h"
#include "toolkit/popup_base.h"

#include <functional>
#include <memory>
#include <string>

namespace game::gameplay {

/// The panels and clips a result flow shows and plays (each may be empty).
struct ResultFlowDef {
    engine::Ref<toolkit::PopupBase> win, lose, rate, push, shop, message, loadingStatic;
    engine::Ref<game::progression::UILoading>
        loading; // empty: the scene's own loading screen (UILoading::Current())
    std::shared_ptr<engine::audio::AudioClip> winClip, loseClip;
};

/// What follows a result.
class ResultFlow {
public:
    /// The shop's page of skins that stars unlock (DOG_TYPE UNLOCK_STAR).
    static constexpr int SHOP_STAR_SKINS = 1;

    /// A flow that runs its delays under `owner` (which must outlive it).
    explicit ResultFlow(engine::Component& owner) : owner_(owner) {}
    ResultFlow(const ResultFlow&) = delete;
    ResultFlow& operator=(const ResultFlow&) = delete;

    /// The open flow, or nullptr outside the play scene.
    static ResultFlow* Current() { return current_.Get(); }

    /// Takes the panels and starts listening for `session`'s WIN and LOSE.
    void Open(LevelSession& session, ResultFlowDef def);
    /// Stops listening.
    void Close();
    /// Drops the pending win or lose screen: it belonged to an attempt being replaced.
    void Cancel();
    /// Records the win when it is still waiting behind a prompt (once per win).
    void RecordWin();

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

private:
    void Win();
    bool ShowRate();
    bool ShowPush();
    void WinContinue();
    void Lose();
    engine::Routine IEWin();
    engine::Routine IELose();
    toolkit::PopupBase* Shop() const;

    static inline engine::Ref<ResultFlow> current_;
    engine::Component& owner_;
    LevelSession* session_ = nullptr;
    ResultFlowDef def_;
    engine::RoutineId pending_ = 0;
    bool winUnrecorded_ = false;
};

} // namespace game::gameplay
