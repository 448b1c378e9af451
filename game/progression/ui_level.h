#pragma once
// UILevel: the level select of one map. It is shown with the map's 0-based index (an int) as payload;
// when it has finished appearing it rebuilds its entries from the catalogue, so stars and locks are
// always current. Its close button goes back to the story list (`uiStory`); a tapped level loads the
// play scene through `uiLoading` with a loading time of 1 s.

#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "game/progression/level_list.h"
#include "game/progression/ui_loading.h"
#include "toolkit/popup_base.h"

#include <vector>

namespace game::progression {

/// The level select screen.
class UILevel : public toolkit::PopupBase {
public:
    static constexpr float LOADING_TIME = 1;

    engine::Ref<engine::ui::Text> txtStar;
    engine::Ref<LevelList> levelList;
    engine::Ref<toolkit::PopupBase> uiStory;
    engine::Ref<UILoading> uiLoading;

    /// The 1-based id of the map shown.
    int IdMap() const { return idMap; }
    /// Writes the player's star total.
    void SetTextStar();
    /// Rebuilds the entries of map `idMap` and shows them.
    void InitLevelList();
    /// The entries of map `idMap` as the catalogue has them now.
    static std::vector<ItemLevelData> BuildEntries(int idMap);
    /// Plays `level` when it is unlocked: makes it current and loads the play scene.
    void PlayLevel(int level);

    static void DescribeFields(engine::FieldList<UILevel>& f) {
        DescribePopupFields(f);
        f("txtStar", &UILevel::txtStar)("levelList", &UILevel::levelList)("uiStory", &UILevel::uiStory)(
            "uiLoading", &UILevel::uiLoading);
    }

protected:
    void Init() override;
    void OnShowCompleted() override;
    void OnCloseClick() override;

private:
    int idMap = 1;
};

} // namespace game::progression
