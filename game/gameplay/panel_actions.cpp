/*
 * Passes button presses on to whichever level session and result flow are current at the time of
 * the call. Nothing is stored here, so a call made while the object it needs is absent does
 * nothing.
 */
#include "game/gameplay/panel_actions.h"

#include "game/gameplay/level_session.h"
#include "game/gameplay/result_flow.h"
#include "game/progression/system_variables.h"

using game::gameplay::LevelSession;
using game::gameplay::ResultFlow;
using game::progression::SCENE_NAME;
using game::progression::SystemVariables;
using toolkit::PopupBase;

namespace panel_actions {
namespace {

// The overlay goes up before the level goes, so the replacement never shows an empty scene.
void CoverAnd(void (LevelSession::*replace)()) {
    LevelSession* session = LevelSession::Current();
    if (!session) return;
    if (ResultFlow* results = ResultFlow::Current()) results->SetLoadingStatic(true);
    (session->*replace)();
}

} // namespace

void RetryLevel() {
    CoverAnd(&LevelSession::GameRestart);
}

void NextLevel() {
    CoverAnd(&LevelSession::GameNextLevel);
}

void OpenStarShop() {
    if (ResultFlow* results = ResultFlow::Current()) results->ShowShop(ResultFlow::SHOP_STAR_SKINS, {});
}

void GoHome() {
    if (ResultFlow* results = ResultFlow::Current()) results->ShowLoading({}, {}, SCENE_NAME::Home, 1);
}

void SkipWithVideo(const std::string& where, engine::Ref<PopupBase> panel) {
    LevelSession* session = LevelSession::Current();
    // The session is looked up again when the answer arrives, since the level may have changed
    // while the video ran; the one above only supplies the level number, or 0 without a session.
    SystemVariables::ShowRewardAds(
        [panel](bool granted) {
            if (!granted) return;
            CoverAnd(&LevelSession::SkipLevel);
            // Without a session CoverAnd skipped nothing, so the panel stays open.
            if (!LevelSession::Current()) return;
            if (PopupBase* shown = panel.Get()) shown->Hide();
        },
        where, session ? session->Level() : 0);
}

} // namespace panel_actions
