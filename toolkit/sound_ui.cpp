/*
 * The static handlers look up the registered SoundUI and the sound manager on every call, so a
 * button needs no reference to either.
 */
#include "toolkit/sound_ui.h"

#include "engine/core/game_object.h"
#include "toolkit/sound_manager.h"

namespace toolkit {

void SoundUI::OnClick_Button() {
    SoundUI* ui = Instance();
    NTool::Sound::SoundManager* manager = NTool::Sound::SoundManager::Instance();
    if (ui && manager) manager->PlaySoundSingle(ui->clipButton, 1);
}

void SoundUI::OnDenied() {
    SoundUI* ui = Instance();
    NTool::Sound::SoundManager* manager = NTool::Sound::SoundManager::Instance();
    if (ui && manager) manager->PlaySoundSingle(ui->clipDenied ? ui->clipDenied : ui->clipButton, 1);
}

void SoundUI::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
}

void SoundUI::OnDestroy() {
    // Without this comparison, destroying a duplicate would unregister the instance still in use.
    if (instance.Get() == this) instance.Reset();
}

} // namespace toolkit
