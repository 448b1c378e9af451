/*
 * Keeps the panel's three switches in step with the settings stored in SystemVariables. Init
 * copies the stored values into members and hands each switch a callback; a callback flips the
 * member, stores it and applies it at once. Closing the panel also checks the two tap counters.
 */
#include "screens/ui_setting.h"

#include "engine/device/device_info.h"
#include "game/progression/system_variables.h"
#include "screens/home_controller.h"
#include "toolkit/sound_manager.h"

using game::progression::SystemVariables;
using toolkit::PopupBase;

namespace screens {

using NTool::Sound::SoundManager;

// The settings say "on" while the sound manager takes "mute", hence the negations. Without a sound
// manager nothing is applied.
void UISetting::ApplySoundSettings() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->SetSoundMute(!SystemVariables::IsSound());
    sound->SetMusicMute(!SystemVariables::IsMusic());
}

void UISetting::Init() {
    PopupBase::Init();
    // Taps left over from an earlier showing must not add to this one.
    numLeft = numRight = 0;
    isSound = SystemVariables::IsSound();
    isMusic = SystemVariables::IsMusic();
    isVibrate = SystemVariables::IsVibrate();
    if (itemSound) itemSound->Show(isSound, [this] { OnSound(); });
    if (itemMusic) itemMusic->Show(isMusic, [this] { OnMusic(); });
    if (itemVibrate) itemVibrate->Show(isVibrate, [this] { OnVibrate(); });
    if (txtVer) txtVer->text = "Ver: " + engine::Device::AppVersion();
}

void UISetting::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnHackLeft, [this] { _OnHackLeftClick(); });
    Listen(btnHackRight, [this] { _OnHackRightClick(); });
}

void UISetting::OnSound() {
    isSound = !isSound;
    SystemVariables::SetIsSound(isSound);
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundMute(!isSound);
}

void UISetting::OnMusic() {
    isMusic = !isMusic;
    SystemVariables::SetIsMusic(isMusic);
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicMute(!isMusic);
}

void UISetting::OnVibrate() {
    isVibrate = !isVibrate;
    SystemVariables::SetIsVibrate(isVibrate);
    if (isVibrate) SystemVariables::OnVibrate(VIBRATE_CONFIRM_MS, VIBRATE_CONFIRM_AMPLITUDE);
}

void UISetting::OnCloseClick() {
    // Read before the base class handles the click, since closing may change it. The counts must
    // match exactly: 3 left and 5 right open the developer panel, 4 left and 5 right do not.
    bool shown = IsShow();
    PopupBase::OnCloseClick();
    if (shown && numLeft == HACK_LEFT && numRight == HACK_RIGHT)
        if (HomeController* home = HomeController::Instance()) home->ShowHack();
}

} // namespace screens
