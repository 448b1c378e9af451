#pragma once
// UIRewardSkin: announces a skin that has just become the player's (claimed in the shop, given by the
// daily gift or claimed on the win screen), shows its model and offers to put it on. Each showing keeps
// only its own skin and actions: Use equips the skin and closes, Close keeps the old skin on; either
// way the close action runs once the popup has gone. A PopupBase whose payload is the skin; the scene's
// popup is Current().

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/collection/rtf_spawn_dog.h"
#include "toolkit/popup_base.h"

#include <functional>
#include <memory>

namespace game::collection {

/// The skin reward popup: a panel whose payload is the DataDogSkin* it announces.
class UIRewardSkin : public toolkit::PopupBase {
public:
    engine::Ref<RtfSpawnDog> rtfSpawnDog;
    std::shared_ptr<engine::audio::AudioClip> clip;
    engine::Ref<engine::ui::Button> btnUse;
    engine::Ref<engine::ui::RectTransform> gridView;
    engine::Ref<engine::ui::RectTransform> bottom;
    float offsetY = 100;

    /// The live scene's popup, or nullptr.
    static UIRewardSkin* Current() { return current.Get(); }
    using toolkit::PopupBase::Show;
    /// Shows `skin` after `delay`; `actionOnStart` runs once shown, `actionOnClose` once gone.
    void Show(DataDogSkin* skin, float delay, std::function<void()> actionOnStart,
              std::function<void()> actionOnClose);
    /// Use: equips the skin and closes (only while shown).
    void OnUseClick();
    /// The skin of the last showing.
    DataDogSkin* Skin() const { return toolkit::PayloadOr<DataDogSkin*>(data, nullptr); }

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIRewardSkin>& f) {
        DescribePopupFields(f);
        f("rtfSpawnDog", &UIRewardSkin::rtfSpawnDog)("clip", &UIRewardSkin::clip)(
            "btnUse", &UIRewardSkin::btnUse)("gridView", &UIRewardSkin::gridView)(
            "bottom", &UIRewardSkin::bottom)("offsetY", &UIRewardSkin::offsetY);
    }

protected:
    void Init() override;
    void ButtonAddListener() override;
    /// Runs the close action once: a later hide without a new showing has none.
    void OnHideCompleted() override;

private:
    static inline engine::Ref<UIRewardSkin> current;
};

} // namespace game::collection
