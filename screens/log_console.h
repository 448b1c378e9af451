#pragma once
// LogConsole: the in-game log for developers. A floating button, switched on from the developer panel,
// opens a panel with the latest log lines (refreshed while it is open); the panel's close button or a
// second tap on the floating button closes it. The switch is process-wide and not stored.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace screens {

/// The in-game log console.
class LogConsole : public engine::Component {
public:
    static constexpr int LINES = 24;

    engine::Ref<engine::ui::Button> floatingButton;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> txtLog;
    engine::Ref<engine::ui::Button> btnClose;

    /// Shows or hides the floating button in every scene.
    static void SetFloatingButtonEnabled(bool enabled);
    /// True while the floating button is switched on.
    static bool FloatingButtonEnabled();
    /// Opens or closes the log panel.
    void TogglePanel();
    /// True while the log panel is open.
    bool IsPanelOpen() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<LogConsole>& f) {
        f("floatingButton", &LogConsole::floatingButton)("panel", &LogConsole::panel)(
            "txtLog", &LogConsole::txtLog)("btnClose", &LogConsole::btnClose);
    }

private:
    void Refresh();
    int floatingListener = -1;
    int closeListener = -1;
};

} // namespace screens
