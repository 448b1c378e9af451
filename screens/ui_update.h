#pragma once
// UIUpdate: the update request shown on entering Home when a newer version is out. Its update button
// opens the game's store page (through the services' facade; without one it only logs) and closes the
// request; the home screen follows (its close action).

#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "toolkit/popup_base.h"

namespace screens {

/// The update request.
class UIUpdate : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Button> btnUpdate;

    /// Opens the store page and closes the request.
    void OnUpdateClick();

    static void DescribeFields(engine::FieldList<UIUpdate>& f) {
        DescribePopupFields(f);
        f("btnUpdate", &UIUpdate::btnUpdate);
    }

protected:
    void ButtonAddListener() override;
};

} // namespace screens
