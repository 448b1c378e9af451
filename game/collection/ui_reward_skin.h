#pragma once
// UIRewardSkin: announces a skin that has just become the player's (claimed in the shop, given by the
// daily gift or claimed on the win screen), shows its model and offers to put it on. Each showing keeps
// only its own skin and actions: Use equips the skin and closes, Close keeps the old skin on; either
// way the close action runs once the popup has gone. The scene's popup is Current().

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/collection/rtf_spawn_dog.h"
#include "toolkit/menu_anim_control.h"

#include <functional>
#include <memory>

/// The skin reward popup.
class UIRewardSkin : public engine::Component {
public:
    engine::Ref<RtfSpawnDog> rtfSpawnDog;
    std::shared_ptr<engine::audio::AudioClip> clip;
    engine::Ref<engine::ui::Button> btnUse;
    engine::Ref<engine::ui::Button> btnClose;
    engine::Ref<engine::ui::RectTransform> gridView;
    engine::Ref<engine::ui::RectTransform> bottom;
    float offsetY = 100;

    /// The live scene's popup, or nullptr.
    static UIRewardSkin* Current() { return current.Get(); }
    /// Shows `skin` after `delay`; `actionOnStart` runs once shown, `actionOnClose` once gone.
    virtual void Show(DataDogSkin* skin, float delay, std::function<void()> actionOnStart,
                      std::function<void()> actionOnClose);
    /// Closes the popup.
    virtual void Hide();
    /// Use: equips the skin and closes (only while shown).
    void OnUseClick();
    /// Close: closes without equipping (only while shown).
    virtual void OnCloseClick();
    /// True while shown.
    bool IsShow();
    /// The skin of the last showing.
    DataDogSkin* Skin() const { return skin; }

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIRewardSkin>& f) {
        f("rtfSpawnDog", &UIRewardSkin::rtfSpawnDog)("clip", &UIRewardSkin::clip)(
            "btnUse", &UIRewardSkin::btnUse)("btnClose", &UIRewardSkin::btnClose)(
            "gridView", &UIRewardSkin::gridView)("bottom", &UIRewardSkin::bottom)("offsetY",
                                                                                  &UIRewardSkin::offsetY);
    }

private:
    void Init();
    void ButtonAddListener();
    void ButtonRemoveListener();
    void OnShowCompleted();
    void OnHideCompleted();
    NTool::UI::MenuAnim::MenuAnimControl* MenuAnim();

    static inline engine::Ref<UIRewardSkin> current;
    DataDogSkin* skin = nullptr;
    std::function<void()> actionOnStart;
    std::function<void()> actionOnClose;
    engine::Ref<NTool::UI::MenuAnim::MenuAnimControl> menuAnim;
    int useId = 0, closeId = 0;
};
