#pragma once
// UIPush: the promoted-game popup after some won levels (PushController says when). It shows the
// promoted game's icon (downloaded when the popup has opened) and its name; Download marks the game as
// followed, opens its store link and closes the popup; the close button just closes it. Its close action
// continues the win. While it is open, and for 5 s after, no app-open advertisement shows; the facade's
// rating-flow flag is cleared 3 s after it closes.

#include "engine/core/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/popup_base.h"

namespace screens {

/// The cross-promotion popup.
class UIPush : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Button> btnDownload;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> txtName;

    /// Download: follows the promotion and closes.
    void OnDownloadClick();
    /// Closes the popup (and lets the app-open advertisement come back 3 s later).
    void Hide() override;

    static void DescribeFields(engine::FieldList<UIPush>& f) {
        DescribePopupFields(f);
        f("btnDownload", &UIPush::btnDownload)("imgIcon", &UIPush::imgIcon)("txtName", &UIPush::txtName);
    }

protected:
    void Init() override;
    void ButtonAddListener() override;
    void OnShowCompleted() override;
};

} // namespace screens
