#include "game/gameplay/game_play_controller.h"

#include "engine/core/random.h"
#include "engine/device/reachability.h"
#include "toolkit/sound_manager.h"

namespace game::gameplay {

void GamePlayController::Awake() {
    instance = engine::Ref<GamePlayController>(this);
    UIGamePlay* hud = uiGamePlay.Get();
    session.Open({.hud = hud ? engine::Ref<game::gameplay::LevelHud>(hud, hud)
                             : engine::Ref<game::gameplay::LevelHud>(),
                  .beeClip = beeClip,
                  .onLevelReady = [this] { results.SetLoadingStatic(false); },
                  .onAttemptEnds = [this] { results.Cancel(); }});
    results.Open(session, {.win = uiWin,
                           .lose = uiLose,
                           .rate = uiRate,
                           .push = uiPush,
                           .shop = uiShop,
                           .message = uiMessage,
                           .loadingStatic = uiLoadingStatic,
                           .loading = uiLoading,
                           .winClip = winClip,
                           .loseClip = loseClip});
}

void GamePlayController::OnDestroy() {
    results.Close();
    session.Close();
    if (instance.Get() == this) instance.Reset();
}

void GamePlayController::Start() {
    if (NTool::Sound::SoundManager* sound = NTool::Sound::SoundManager::Instance()) {
        sound->SetMusicVolume(0.5f);
        if (!musicClips.empty()) {
            auto& clip = musicClips[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(musicClips.size())))];
            if (clip) sound->Background_Play(clip);
        }
    }
    session.Begin();
}

void GamePlayController::Update() {
    // Offline, the notice comes back on every frame it is not showing; it does not stop the level. It is
    // a badge in a corner of the HUD, so it stays through drawing and play too.
    toolkit::PopupBase* offline = uiNoInternet.Get();
    if (offline && !engine::Device::IsReachable() && !offline->IsShow()) {
        offline->Show();
        return;
    }
    session.Update();
}

} // namespace game::gameplay
