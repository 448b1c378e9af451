/*
 * Hands other systems callbacks rather than values. The sound manager and the report receive
 * lambdas that look up the settings, the panels or the loading screen when called, so a later
 * change shows without registering again. The lambdas capture nothing, so no object here has to
 * outlive them.
 */
#include "app/shell.h"

#include "engine/core/game_object.h"
#include "engine/core/report.h"
#include "engine/core/world.h"
#include "game/progression/system_variables.h"
#include "game/progression/ui_loading.h"
#include "toolkit/popup_base.h"
#include "toolkit/sound_manager.h"

#include <string>

using game::progression::SceneNameText;
using game::progression::SystemVariables;
using game::progression::UILoading;
using toolkit::PopupBase;

namespace app {

void InstallShellSettings() {
    NTool::Sound::SoundManager::SetSettingReaders([] { return SystemVariables::IsSound(); },
                                                  [] { return SystemVariables::IsMusic(); });
}

void RegisterShellReport() {
    engine::Report::SetProvider("panels", [] {
        // Starting from an array keeps the value `[]`, not null, when no panel is showing.
        engine::Json panels = engine::Json::array();
        for (PopupBase* panel : engine::World::Current().FindObjectsOfType<PopupBase>())
            if (panel->IsShow()) panels.push_back(std::string(panel->TypeName()));
        return panels;
    });
    // Where the loading screen on show now leads (null when none is showing).
    engine::Report::SetProvider("loading", []() -> engine::Json {
        UILoading* loading = UILoading::Current();
        // A loading screen can exist without showing; both cases report null.
        if (!loading || !loading->IsShowing()) return nullptr;
        return std::string(SceneNameText(loading->SceneName()));
    });
}

} // namespace app
