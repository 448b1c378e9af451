/*
 * Fills one row of the story list and turns a tap on it into an event or a refusal. Init either
 * fills the row from its data or, without data, switches to the placeholder look and stops. The
 * stored optional also decides later what a tap does, so the look and the answer to a tap come
 * from the same state.
 */
#include "game/progression/item_story.h"

#include "engine/core/instantiate.h"
#include "engine/core/transform.h"
#include "toolkit/event_dispatcher.h"
#include "toolkit/refusal.h"
#include "toolkit/sound_ui.h"

using toolkit::EventDispatcher;
using toolkit::EventName;
using toolkit::SoundUI;

namespace game::progression {

void ItemStory::OnEnable() {
    if (!btnClick) btnClick = GetComponent<engine::ui::Button>();
    if (btnClick) listener = btnClick->onClick.AddListener([this] { OnClick(); });
}

void ItemStory::OnDisable() {
    if (btnClick && listener >= 0) btnClick->onClick.RemoveListener(listener);
    listener = -1;
}

void ItemStory::Init(const std::optional<ItemStoryData>& data_, int index_) {
    index = index_;
    // A row can have been the placeholder before, so that mark is taken off first and only
    // ComingSoon puts it back.
    if (objComingSoon) objComingSoon->SetActive(false);
    data = data_;
    if (!data) {
        ComingSoon();
        return;
    }
    CreateIcon();
    SetTextStory();
    SetTextStar();
    SetLock();
}

void ItemStory::ClearIcon() {
    if (!imgMask) return;
    engine::Transform& mask = imgMask->GetTransform();
    // Removing one child is enough for the pictures made here, since CreateIcon clears the mask
    // before it adds its single copy.
    if (mask.ChildCount() > 0) engine::DestroyImmediate(mask.GetChild(0)->GetGameObject());
}

void ItemStory::ComingSoon() {
    ClearIcon();
    if (objLock) objLock->SetActive(false);
    if (objComingSoon) objComingSoon->SetActive(true);
}

void ItemStory::CreateIcon() {
    if (!imgMask || !data || !data->Icon()) return;
    ClearIcon();
    engine::InstantiateDef def;
    def.parent = &imgMask->GetTransform();
    engine::Instantiate(*data->Icon(), def);
}

void ItemStory::SetTextStory() {
    if (txtStory && data) txtStory->text = data->Story();
}

void ItemStory::SetTextStar() {
    if (txtStar && data) txtStar->text = data->Star();
}

void ItemStory::SetLock() {
    if (objLock && data) objLock->SetActive(data->IsLock());
}

void ItemStory::OnClick() {
    if (!data || data->IsLock()) {
        // Both refusals meet here: a row without data gets the coming-soon line, a row with data
        // can only be here because it is locked.
        toolkit::Refuse(this, data ? LOCKED_LINE : COMING_SOON_LINE);
        return;
    }
    SoundUI::OnClick_Button();
    // The index travels as a std::any holding an int, so a receiver has to cast it back to exactly
    // int.
    EventDispatcher::Instance().Dispatch(EventName::ItemStoryClick, std::any(index));
}

} // namespace game::progression
