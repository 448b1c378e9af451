#include "app/shell.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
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

void PlayRandomMusic(const std::vector<std::shared_ptr<engine::audio::AudioClip>>& clips) {
    if (clips.empty()) return;
    const auto& clip =
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    NTool::Sound::SoundManager* sound = NTool::Sound::SoundManager::Instance();
    if (clip && sound) sound->Background_Play(clip);
}

void InstallShellSettings() {
    NTool::Sound::SoundManager::SetSettingReaders([] { return SystemVariables::IsSound(); },
                                                  [] { return SystemVariables::IsMusic(); });
}

void RegisterShellReport() {
    engine::Report::SetProvider("panels", [] {
        engine::Json panels = engine::Json::array();
        for (PopupBase* panel : engine::World::Current().FindObjectsOfType<PopupBase>())
            if (panel->IsShow()) panels.push_back(std::string(panel->TypeName()));
        return panels;
    });
    // Where the loading screen on show now leads (null when none is showing).
    engine::Report::SetProvider("loading", []() -> engine::Json {
        UILoading* loading = UILoading::Current();
        if (!loading || !loading->IsShowing()) return nullptr;
        return std::string(SceneNameText(loading->SceneName()));
    });
}

} // namespace app
