/*
 * Fills its switches from the present settings in Init and writes them back in one go in SaveData,
 * which a click on Save runs before the panel hides. Nothing takes effect while the switches are
 * merely being moved. Widgets the scene leaves out are tolerated throughout.
 */
#include "screens/ui_hack.h"

#include "engine/core/log.h"
#include "game/collection/data_dog.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/system_variables.h"
#include "screens/log_console.h"
#include "toolkit/sound_ui.h"

#include <charconv>
#include <string>

using game::progression::DataLevelController;
using game::progression::SystemVariables;
using toolkit::PopupBase;
using toolkit::SoundUI;

using game::collection::DataDog;

namespace screens {

namespace {

void SetToggle(const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOn(on, false);
}

// A missing toggle counts as off, and SaveData stores it as such.
bool ToggleOn(const engine::Ref<engine::ui::Toggle>& toggle) {
    return toggle && toggle->isOn;
}

} // namespace

void UIHack::Init() {
    PopupBase::Init();
    if (inputFieldLevel) inputFieldLevel->SetText("");
    // These two always open in the off position, whatever was saved before; the two after them
    // show the current state.
    SetToggle(toggleOpenFullSkin, false);
    SetToggle(toggleActiveDebug, false);
    SetToggle(toggleIsOwner, SystemVariables::IsHackOwner);
    SetToggle(toggleOnMediation, SystemVariables::IsOnMediation());
}

void UIHack::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnSave, [this] { OnSaveClick(); });
}

void UIHack::OnSaveClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    SaveData();
    Hide();
}

void UIHack::SaveData() {
    if (inputFieldLevel && !inputFieldLevel->text.empty()) {
        const std::string& text = inputFieldLevel->text;
        int level = 0;
        // The whole text must be one number that fits an int. "12" passes; "12a" stops at the
        // letter and "99999999999" is out of range, so both only log a warning.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
        if (error != std::errc() || end != text.data() + text.size())
            engine::Log::Warning("Developer panel: '", text, "' is not a level number; progress unchanged");
        else if (DataLevelController* catalogue = DataLevelController::Instance())
            catalogue->HackLevel(level);
    }
    // Works one way: switching it on grants the skins, leaving it off takes none back.
    if (ToggleOn(toggleOpenFullSkin))
        if (DataDog* catalogue = DataDog::Instance()) catalogue->HackAllSkin();
    // Unlike the two steps above, this and the lines below write on every save, so a switch left
    // off turns its setting off.
    LogConsole::SetFloatingButtonEnabled(ToggleOn(toggleActiveDebug));
    SystemVariables::IsHackOwner = ToggleOn(toggleIsOwner);
    SystemVariables::SetIsOnMediation(ToggleOn(toggleOnMediation));
}

} // namespace screens
