#pragma once
// UILeaveLevel: asks before the back key leaves a level that is being drawn or played. Game time stands
// still while it asks, so no bee stings the dog behind it. Leave goes Home through the loading screen;
// the close button (Stay) plays on.

#include "engine/core/fields.h"
#include "toolkit/popup_base.h"

namespace screens {

/// The leave-the-level question.
class UILeaveLevel : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Button> btnLeave;

    /// Leave: time runs again and the loading screen leads Home.
    void OnLeaveClick();

    static void DescribeFields(engine::FieldList<UILeaveLevel>& f) {
        DescribePopupFields(f);
        f("btnLeave", &UILeaveLevel::btnLeave);
    }

    void OnDestroy() override;

protected:
    void Init() override;
    void ButtonAddListener() override;
    void OnHideCompleted() override;

private:
    void Resume();
    float heldTimeScale = -1; // the time scale before the question; negative while time runs
};

} // namespace screens
