#pragma once
// UILoadingStatic: the full-screen blocker shown while a level is being replaced (restart, next level,
// skip). It has no behaviour of its own; the controller shows and hides it with SetLoadingStatic.

#include "toolkit/popup_base.h"

namespace game::gameplay {

/// The static loading overlay.
class UILoadingStatic : public toolkit::PopupBase {
public:
    static void DescribeFields(engine::FieldList<UILoadingStatic>& f) { DescribePopupFields(f); }
};

} // namespace game::gameplay
