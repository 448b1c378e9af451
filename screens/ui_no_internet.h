#pragma once
// UINoInternet: the notice shown while the device is offline. Its reconnect button plays the click and
// closes the notice when the device reports a network again, and is refused while it does not (the
// button shakes and a line says the levels play on offline); the scene controllers show it again
// on the next frame while the device stays offline. At Home it covers the screen and has a close button
// (the back key's way too): closed by the player while offline it stays dismissed, so Home is played
// offline, until the device is online again or Home opens anew. In play it is a small badge that
// leaves the level playable beside it (`isBlocking` off), and the back key passes over it.

#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "toolkit/popup_base.h"

#include <string>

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
    static inline const std::string STILL_OFFLINE = "Still offline. The levels play on without it.";

    engine::Ref<engine::ui::Button> btnReconnect;
    bool isBlocking = true; // covers what is beneath it

    /// Closes the notice when the device is online again.
    void OnReconnectClick();
    /// Closes the notice; closed while the device is offline, it counts as dismissed.
    void Hide() override;
    /// True while a dismissal holds: the player closed it and the device has stayed offline since.
    bool IsDismissed();

    static void DescribeFields(engine::FieldList<UINoInternet>& f) {
        DescribePopupFields(f);
        f("btnReconnect", &UINoInternet::btnReconnect)("isBlocking", &UINoInternet::isBlocking);
    }

protected:
    void ButtonAddListener() override;

private:
    bool dismissed = false;
};

} // namespace screens
