#pragma once
// UIHack: the developer panel, opened with the H key on Home or the hidden tap sequence of the settings
// panel. Save stores, in order: the furthest unlocked level typed in the field (clamped into the
// catalogue; a field that holds no whole number changes nothing), every skin owned when that switch is
// on, the log console's floating button on or off, owner mode (not stored: off again at the next
// start, the same flag as --dev) and the advertisement mediation test switch (stored).

#include "engine/core/fields.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "toolkit/popup_base.h"

namespace screens {

/// The developer panel.
class UIHack : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Button> btnSave;
    engine::Ref<engine::ui::InputField> inputFieldLevel;
    engine::Ref<engine::ui::Toggle> toggleOpenFullSkin;
    engine::Ref<engine::ui::Toggle> toggleActiveDebug;
    engine::Ref<engine::ui::Toggle> toggleIsOwner;
    engine::Ref<engine::ui::Toggle> toggleOnMediation;

    /// Stores what the panel shows (see the header).
    void SaveData();
    /// While shown: the click, SaveData, close.
    void OnSaveClick();

    static void DescribeFields(engine::FieldList<UIHack>& f) {
        DescribePopupFields(f);
        f("btnSave", &UIHack::btnSave)("inputFieldLevel", &UIHack::inputFieldLevel)(
            "toggleOpenFullSkin", &UIHack::toggleOpenFullSkin)("toggleActiveDebug",
                                                               &UIHack::toggleActiveDebug)(
            "toggleIsOwner", &UIHack::toggleIsOwner)("toggleOnMediation", &UIHack::toggleOnMediation);
    }

protected:
    void Init() override;
    void ButtonAddListener() override;
};

} // namespace screens
