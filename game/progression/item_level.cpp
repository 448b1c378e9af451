/*
 * Fills one slot of the level grid and answers taps on it. Init stores the entry's data first,
 * because the steps that follow it read only that stored copy. The tap handler is subscribed while
 * the component is enabled and looks at the data when the tap comes, so a reused slot acts for the
 * level it shows now.
 */
#include "game/progression/item_level.h"

#include "engine/core/instantiate.h"
#include "engine/core/transform.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/level_thumbnail.h"
#include "game/progression/ui_level.h"
#include "toolkit/refusal.h"
#include "toolkit/sound_ui.h"
#include "toolkit/text_format.h"

#include <algorithm>

using toolkit::SoundUI;

namespace game::progression {

void ItemLevel::OnEnable() {
    if (!btnClick) btnClick = GetComponent<engine::ui::Button>();
    if (btnClick) listener = btnClick->onClick.AddListener([this] { OnClick(); });
}

void ItemLevel::OnDisable() {
    // A listener of -1 means that nothing is subscribed; resetting it below keeps a second disable
    // from removing the same id again.
    if (btnClick && listener >= 0) btnClick->onClick.RemoveListener(listener);
    listener = -1;
}

void ItemLevel::Init(const ItemLevelData& data_, int index_) {
    data = data_;
    index = index_;
    SetTextLevel();
    CreateItem();
    SetLock();
    SetStar();
}

void ItemLevel::SetTextLevel() {
    if (txtLevel)
        txtLevel->text = RW::Utilities::CompositeFormat(FORMAT_LEVEL, {LEVEL, std::to_string(data.Level())});
}

void ItemLevel::CreateItem() {
    if (!rtfMask) return;
    engine::Transform& mask = rtfMask->GetTransform();
    // The loop ends only because DestroyImmediate takes the child out at once; with a delayed
    // destroy the count would not fall.
    while (mask.ChildCount() > 0)
        engine::DestroyImmediate(mask.GetChild(mask.ChildCount() - 1)->GetGameObject());
    // The level itself, drawn small, so every entry shows its own puzzle; the map's picture template
    // stands in for a level that cannot be read.
    if (const LevelThumbnail* thumbnail =
            LevelThumbnailFor(DataLevelController::GetPathLevel(data.Level()))) {
        // Both factors apply: with the defaults 1.0 and 0.8 the picture takes 0.8 of the mask's
        // height.
        ShowLevelThumbnail(*thumbnail, *rtfMask, thumbnailFill * itemScale);
        return;
    }
    if (!data.Prefab()) return;
    engine::InstantiateDef def;
    def.parent = &mask;
    if (engine::GameObject* picture = engine::Instantiate(*data.Prefab(), def))
        picture->GetTransform().SetLocalScale({itemScale, itemScale, 1});
}

void ItemLevel::SetLock() {
    if (objLock) objLock->SetActive(data.IsLock());
}

void ItemLevel::SetStar() {
    if (stars.empty() || !sprStarOn || !sprStarOff) return;
    // Counts only the images that are set, so an empty reference uses up no star: with 2 stars and
    // images A, none, B, C, A and B are on and C is off.
    int on = 0;
    for (const engine::Ref<engine::ui::Image>& star : stars) {
        if (!star) continue;
        star->sprite = on < data.Star() ? sprStarOn : sprStarOff;
        ++on;
    }
}

std::string ItemLevel::LockedLine(int level) {
    // Level 5 names level 4; the lower bound keeps level 1 from naming a level 0.
    return RW::Utilities::CompositeFormat(FORMAT_LOCKED, {std::to_string(std::max(level - 1, 1))});
}

void ItemLevel::OnClick() {
    if (data.IsLock()) {
        toolkit::Refuse(this, LockedLine(data.Level()));
        return;
    }
    SoundUI::OnClick_Button();
    if (UILevel* screen = GetComponentInParent<UILevel>()) screen->PlayLevel(data.Level());
}

} // namespace game::progression
