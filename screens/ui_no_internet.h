#pragma once
// UINoInternet: the notice shown while the device is offline. Its reconnect button plays the click and
// closes the notice only when the device reports a network again; the scene controllers show it again
// on the next frame while the device stays offline. At Home it covers the screen; in play it is a strip
// that leaves the level playable beneath it (`isBlocking` off), and the back key passes over it.

#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "toolkit/popup_base.h"

namespace screens {

/// Whether the device has a network.
class InternetController {
public:
    /// True when the device reports any network reachability.
    static bool IsInternet();
};

/// The no-internet notice.
class UINoInternet : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Button> btnReconnect;
    bool isBlocking = true; // covers what is beneath it

    /// Closes the notice when the device is online again.
    void OnReconnectClick();

    static void DescribeFields(engine::FieldList<UINoInternet>& f) {
        DescribePopupFields(f);
        f("btnReconnect", &UINoInternet::btnReconnect)("isBlocking", &UINoInternet::isBlocking);
    }

protected:
    void ButtonAddListener() override;
};

} // namespace screens
