/*
 * Connects the level session to the widgets of the panel. The session pushes strokes, ink and time
 * in through the LevelHud overrides, and the button handlers push the player's choices back out
 * through panel_actions, SystemVariables and the session itself. The session is looked up afresh
 * on each use and may be absent, so the methods test it before reading it. The stroke count kept
 * by SetTextDrawCount and the session's SETUP state together decide, through IsDrawing, whether
 * the counter, skip and hint may appear.
 */
#include "game/gameplay/ui_game_play.h"

#include "game/gameplay/level_session.h"
#include "game/gameplay/panel_actions.h"
#include "game/progression/system_variables.h"
#include "game/progression/video_button.h"
#include "toolkit/sound_ui.h"
#include "toolkit/text_format.h"

using game::actors::ButtonHint;
using game::actors::GAME_STATE;
using game::gameplay::LevelSession;
using game::progression::ClickForVideo;
using game::progression::SystemVariables;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace game::gameplay {

// An entry without an item is skipped, so a layout may leave one out. The coroutine runs on
// `host`, not on the item being animated.
void PlayMenuItem(const NTool::UI::MenuAnim::MenuItemData& entry, engine::Component& host, bool show) {
    NTool::UI::MenuAnim::MenuItem* item = entry.Item();
    if (!item) return;
    host.StartCoroutine(show ? item->Changing_Show(entry.DelayShow(), true)
                             : item->Changing_Hide(entry.DelayHide(), true));
}

// Clearing isStartGame makes replay refuse clicks until DrawingBegan sets it again.
void UIGamePlay::Init() {
    PopupBase::Init();
    if (btnWinHack) btnWinHack->GetGameObject()->SetActive(SystemVariables::IsHackOwner);
    isStartGame = false;
}

// Both conditions are needed: strokes can remain after the state has left SETUP, and the last
// stroke can be used up while it is still SETUP.
bool UIGamePlay::IsDrawing() const {
    const LevelSession* session = LevelSession::Current();
    return strokesLeft > 0 && session && session->GameState() == GAME_STATE::SETUP;
}

void UIGamePlay::OnShowCompleted() {
    PopupBase::OnShowCompleted();
    // A last stroke can end while the panel is still appearing: what it took away stays away.
    bool drawing = IsDrawing();
    // This is the one place that brings the counter and skip in; SetTextDrawCount only takes them
    // away.
    if (drawing) {
        PlayMenuItem(itemDrawCount, *this, true);
        PlayMenuItem(itemButtonSkip, *this, true);
    }
    LevelSession* session = LevelSession::Current();
    LevelController* level = session ? session->GetLevelController() : nullptr;
    // A hint the level does not give for free costs a video: its button wears the video badge.
    if (objHintVideo) objHintVideo->SetActive(!(session && session->CheckHintFree()));
    if (ButtonHint* hint = itemHint.Get()) {
        if (drawing && level && level->IsHint())
            hint->Show(session->CheckShowHintTUT());
        else
            hint->Hide();
    }
    // Level 7 reads "LEVEL 7"; without a session the number is 0.
    if (txtLevel)
        txtLevel->text =
            RW::Utilities::CompositeFormat(FORMAT_LEVEL, {std::to_string(session ? session->Level() : 0)});
}

void UIGamePlay::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnHome, [this] { OnHomeClick(); });
    Listen(btnReplay, [this] { OnReplayClick(); });
    Listen(btnHint, [this] { OnHintClick(); });
    Listen(btnSkip, [this] { OnSkipClick(); });
    Listen(btnWinHack, [this] { OnWinHackClick(); });
}

void UIGamePlay::SetTextDrawCount(int count) {
    // The count is kept even when there is no text to show it, because IsDrawing depends on it.
    strokesLeft = count;
    if (txtDrawCount) txtDrawCount->text = std::to_string(count);
    if (count > 0) return;
    PlayMenuItem(itemDrawCount, *this, false);
    PlayMenuItem(itemButtonSkip, *this, false);
    if (itemHint) itemHint->Hide();
}

void UIGamePlay::LevelSetUp(const DataInLevel& data, float timeLevel, int starLevel) {
    float inkMax = data.DrawLengthMax();
    // The star marks are passed as fractions of the full ink: with a maximum of 10 and a two-star
    // length of 4, that mark is at 0.4.
    if (barStar)
        barStar->OnSetup(data.DrawLengthStar2() / inkMax, data.DrawLengthStar3() / inkMax, starLevel);
    if (chronograph) chronograph->OnSetup(timeLevel);
    Show();
}

void UIGamePlay::CountdownLeft(float timeLevel) {
    if (chronograph) chronograph->OnUpdate(timeLevel);
}

void UIGamePlay::StarUpdate(float process, int star) {
    if (!barStar) return;
    barStar->SetImageProcess(process);
    barStar->SetImageStar(star);
}

void UIGamePlay::OnHomeClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::GoHome();
}

void UIGamePlay::OnReplayClick() {
    if (!IsShow()) return;
    LevelSession* session = LevelSession::Current();
    if (!session || !isStartGame) return;
    if (session->GameState() == GAME_STATE::WIN || session->GameState() == GAME_STATE::LOSE) return;
    SoundUI::OnClick_Button();
    // The counter goes up before ShowInter is called, so this replay is already included when the
    // call runs.
    SystemVariables::SetCountShowInter(SystemVariables::CountShowInter() + 1);
    SystemVariables::ShowInter("GAMEPLAY_CLICK_REPLAY", session->Level());
    panel_actions::RetryLevel();
}

void UIGamePlay::GrantHint() {
    LevelSession* session = LevelSession::Current();
    LevelController* level = session ? session->GetLevelController() : nullptr;
    if (!level) return;
    // IsHint is asked before ShowHint runs, so the button's fate rests on the level's state before
    // the hint appears.
    if (level->IsHint() && itemHint) itemHint->Hide();
    level->ShowHint();
}

void UIGamePlay::OnHintClick() {
    if (!IsShow()) return;
    LevelSession* session = LevelSession::Current();
    // With no session the click takes the free path, where GrantHint finds no level and does
    // nothing.
    if (!session || session->CheckHintFree()) {
        SoundUI::OnClick_Button();
        GrantHint();
        return;
    }
    ClickForVideo(btnHint.Get());
    // The advertisement answers later, when the panel may be gone, so the callback holds a Ref and
    // tests it. GrantHint then looks the level up again instead of using one remembered from the
    // click.
    engine::Ref<UIGamePlay> self(this);
    SystemVariables::ShowRewardAds(
        [self](bool granted) {
            if (granted && self) self->GrantHint();
        },
        "HINT", session->Level());
}

void UIGamePlay::OnSkipClick() {
    // The IsDrawing test also refuses a click that lands while the button is still animating away.
    if (!IsShow() || !IsDrawing()) return;
    ClickForVideo(btnSkip.Get());
    panel_actions::SkipWithVideo("SKIP_LEVEL_GAMEPLAY", engine::Ref<PopupBase>(this));
}

void UIGamePlay::OnWinHackClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    if (LevelSession* session = LevelSession::Current()) session->DeveloperWin();
}

} // namespace game::gameplay
