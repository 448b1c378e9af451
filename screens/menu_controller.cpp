/*
 * Boots the start-up scene: Awake publishes the instance, Start begins the music before it opens
 * the loading screen, and OnDestroy withdraws the instance. The destination and the timed event
 * are both settled before the loading screen is shown.
 */
#include "screens/menu_controller.h"

#include "engine/core/log.h"
#include "game/progression/system_variables.h"
#include "screens/random_music.h"
#include "toolkit/sound_manager.h"

using game::progression::EventLoading;
using game::progression::SCENE_NAME;
using game::progression::SystemVariables;

namespace screens {

using NTool::Sound::SoundManager;

void MenuController::Awake() {
    instance = engine::Ref<MenuController>(this);
}

void MenuController::OnDestroy() {
    // Only the published controller clears the reference, so destroying an older one leaves its
    // successor in place.
    if (instance.Get() == this) instance.Reset();
}

void MenuController::Start() {
    // The frame loop already runs at 60 frames per second; nothing to change here.
    PlayMusic();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicVolume(1);
    OnSetup();
}

void MenuController::PlayMusic() {
    PlayRandomMusic(musicClips);
}

// Asking uses up the flag: the first call gives GamePlay, the next one Home.
SCENE_NAME MenuController::TakeStartScene() {
    if (!SystemVariables::IsFirstOpenGame()) return SCENE_NAME::Home;
    SystemVariables::SetIsFirstOpenGame(false);
    return SCENE_NAME::GamePlay;
}

void MenuController::OnSetup() {
    std::vector<EventLoading> events;
    events.emplace_back(false, TIME_SHOW_AOA, [] {
        engine::Log::Info("event show AOA");
        SystemVariables::ShowAOA();
    });
    SCENE_NAME target = TakeStartScene();
    if (uiLoading) uiLoading->Show(std::move(events), {}, {}, target, 0);
}

} // namespace screens
