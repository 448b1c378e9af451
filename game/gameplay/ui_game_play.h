#pragma once
// UIGamePlay: the panel over a running level, and the level session's display (LevelHud). It shows the
// level number, the strokes left, the ink bar (BarStar) and the countdown (Chronograph), and offers home,
// replay, hint and skip, plus a developer win button in developer mode that wins exactly when the W key
// would (LevelSession::DeveloperWin).
//
// Every button does nothing unless the panel is showing; each plays the click first, except replay,
// which is refused silently until the player has begun drawing and once the level has ended. Hint is free
// on the levels the catalogue marks so and otherwise behind a rewarded advertisement (its button then wears
// the video badge), as is skip; a refused advertisement changes nothing, and when no video can play the
// button is refused at once (panel_actions::ClickForVideo) instead of staying silent. Once the last stroke is
// drawn the stroke counter, skip and hint go away and stay away, even when the stroke ended before the panel
// finished appearing; skip is refused from then on.

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/actors/button_hint.h"
#include "game/gameplay/bar_star.h"
#include "game/gameplay/chronograph.h"
#include "game/gameplay/level_hud.h"
#include "toolkit/menu_item.h"
#include "toolkit/popup_base.h"

#include <string>

namespace game::gameplay {

/// The heads-up display of play.
class UIGamePlay : public toolkit::PopupBase, public game::gameplay::LevelHud {
public:
    static inline const std::string FORMAT_LEVEL = "LEVEL {0}";

    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<BarStar> barStar;
    engine::Ref<Chronograph> chronograph;
    engine::Ref<engine::ui::Button> btnWinHack;
    engine::Ref<engine::ui::Button> btnHome;
    engine::Ref<engine::ui::Button> btnReplay;
    engine::Ref<engine::ui::Button> btnHint;
    engine::Ref<engine::ui::Button> btnSkip;
    engine::Ref<engine::ui::Text> txtDrawCount;
    engine::Ref<game::actors::ButtonHint> itemHint;
    engine::Ref<engine::GameObject> objHintVideo; // the video badge of a hint that costs a video
    NTool::UI::MenuAnim::MenuItemData itemDrawCount;
    NTool::UI::MenuAnim::MenuItemData itemButtonSkip;

    /// Shows the strokes left; at 0 the counter, skip and hint go away.
    void SetTextDrawCount(int count);
    /// The ink bar's fill and stars.
    void StarUpdate(float process, int star);
    /// The player began drawing: replay is offered from now on.
    void SetStartGame() { isStartGame = true; }
    /// True once the player began drawing in this attempt.
    bool IsStartGame() const { return isStartGame; }

    // The level session's display.
    void LevelSetUp(const DataInLevel& data, float timeLevel, int starLevel) override;
    void StrokesLeft(int count) override { SetTextDrawCount(count); }
    void InkLeft(float fraction, int starLevel) override { StarUpdate(fraction, starLevel); }
    void CountdownLeft(float timeLevel) override;
    void DrawingBegan() override { SetStartGame(); }
    void LevelGone() override { Hide(); }

    // The buttons (each does nothing unless the panel is showing).
    void OnHomeClick();
    void OnReplayClick();
    void OnHintClick();
    void OnSkipClick();
    void OnWinHackClick();

    static void DescribeFields(engine::FieldList<UIGamePlay>& f) {
        DescribePopupFields(f);
        f("txtLevel", &UIGamePlay::txtLevel)("barStar", &UIGamePlay::barStar)(
            "chronograph", &UIGamePlay::chronograph)("btnWinHack", &UIGamePlay::btnWinHack)(
            "btnHome", &UIGamePlay::btnHome)("btnReplay", &UIGamePlay::btnReplay)(
            "btnHint", &UIGamePlay::btnHint)("btnSkip", &UIGamePlay::btnSkip)("txtDrawCount",
                                                                              &UIGamePlay::txtDrawCount)(
            "itemHint", &UIGamePlay::itemHint)("objHintVideo", &UIGamePlay::objHintVideo)(
            "itemDrawCount", &UIGamePlay::itemDrawCount)("itemButtonSkip", &UIGamePlay::itemButtonSkip);
    }

protected:
    void Init() override;
    void OnShowCompleted() override;
    void ButtonAddListener() override;

private:
    void GrantHint();
    bool IsDrawing() const;
    bool isStartGame = false;
    int strokesLeft = 0;
};

/// Plays an item entry's show or hide in real time (the HUD's counter and skip button).
void PlayMenuItem(const NTool::UI::MenuAnim::MenuItemData& entry, engine::Component& host, bool show);

} // namespace game::gameplay
