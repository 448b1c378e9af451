/*
 * Shows the tail of the log in a panel opened and closed by buttons. SetFloatingButtonEnabled only
 * stores a flag shared by all consoles; Update on each console applies it, hiding the button and
 * closing the panel once the flag is off. Both button callbacks go through TogglePanel, and
 * Refresh rebuilds the text.
 */
#include "screens/log_console.h"

#include "engine/core/log.h"
#include "toolkit/sound_ui.h"

using toolkit::SoundUI;

namespace screens {

namespace {

bool gFloatingButton = false;

} // namespace

void LogConsole::SetFloatingButtonEnabled(bool enabled) {
    gFloatingButton = enabled;
}

bool LogConsole::FloatingButtonEnabled() {
    return gFloatingButton;
}

void LogConsole::OnEnable() {
    if (floatingButton) floatingListener = floatingButton->onClick.AddListener([this] { TogglePanel(); });
    if (btnClose)
        closeListener = btnClose->onClick.AddListener([this] {
            // TogglePanel would open a closed panel, hence the test.
            if (IsPanelOpen()) TogglePanel();
        });
}

void LogConsole::OnDisable() {
    if (floatingButton && floatingListener >= 0) floatingButton->onClick.RemoveListener(floatingListener);
    if (btnClose && closeListener >= 0) btnClose->onClick.RemoveListener(closeListener);
    floatingListener = closeListener = -1;
}

bool LogConsole::IsPanelOpen() const {
    return panel && panel->ActiveSelf();
}

void LogConsole::TogglePanel() {
    if (!panel) return;
    SoundUI::OnClick_Button();
    panel->SetActive(!panel->ActiveSelf());
    if (IsPanelOpen()) Refresh();
}

void LogConsole::Update() {
    if (floatingButton) {
        engine::GameObject* button = floatingButton->GetGameObject();
        if (button->ActiveSelf() != gFloatingButton) button->SetActive(gFloatingButton);
    }
    // Closes directly, without TogglePanel's click sound. IsPanelOpen has already tested `panel`.
    if (!gFloatingButton && IsPanelOpen()) panel->SetActive(false);
    if (IsPanelOpen()) Refresh();
}

void LogConsole::Refresh() {
    if (!txtLog) return;
    std::string text;
    for (const std::string& line : engine::Log::Tail(LINES)) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    // Refresh runs every frame while the panel is open, so the text is assigned only when it
    // changed.
    if (txtLog->text != text) txtLog->text = text;
}

} // namespace screens
