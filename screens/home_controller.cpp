/*
 * Runs Home as a chain of panels. Start sets the music going and calls Setup, which opens one
 * panel and gives it a close action leading on to the next step, until ShowHome ends the chain.
 * Update watches the connection and the H key each frame. Other code reaches the live controller
 * through the static instance that Awake sets, and the Show helpers do nothing when their panel is
 * not set.
 */
#include "screens/home_controller.h"

#include "engine/device/reachability.h"
#include "engine/input/input.h"
#include "game/collection/daily_gift_controller.h"
#include "game/progression/data_level_controller.h"
#include "screens/random_music.h"
#include "screens/ui_message.h"
#include "screens/update_controller.h"
#include "toolkit/rw_player_prefs.h"
#include "toolkit/sound_manager.h"

using game::progression::DataLevelController;
using game::progression::SCENE_NAME;

using game::collection::DailyGiftController;

namespace screens {

using NTool::Sound::SoundManager;

namespace {

int StarTotal() {
    DataLevelController* catalogue = DataLevelController::Instance();
    return catalogue ? catalogue->Star() : 0;
}

} // namespace

void HomeController::Awake() {
    instance = engine::Ref<HomeController>(this);
}

void HomeController::OnDestroy() {
    // Clears only its own entry: if a newer controller has already taken the slot in Awake,
    // destroying the old one leaves it in place.
    if (instance.Get() == this) instance.Reset();
}

bool HomeController::IsDailyGiftClaimable() {
    return DailyGiftController::IsClaim();
}

void HomeController::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicVolume(1);
    PlayMusic();
    Setup();
}

void HomeController::PlayMusic() {
    PlayRandomMusic(musicClips);
}

HomeFirstScreen HomeController::FirstScreen(bool isUpdate, bool isGiftClaimable) {
    if (isUpdate) return HomeFirstScreen::Update;
    if (isGiftClaimable) return HomeFirstScreen::DailyGift;
    return HomeFirstScreen::Home;
}

void HomeController::Setup() {
    // A save that was damaged and salvaged is told once, before anything else Home opens with.
    std::string salvaged = RW::Tools::RWPlayerPrefs::GetString(engine::Store::kSalvageKey);
    if (!salvaged.empty() && uiMessage) {
        // Deleted before the notice opens, because its close action runs Setup again; with the key
        // still there the notice would come back at each close. Without uiMessage the key stays
        // stored for a later visit.
        RW::Tools::RWPlayerPrefs::DeleteKey(engine::Store::kSalvageKey);
        uiMessage->Show(MessageData{"Sorry!", salvaged}, 0, {}, [this] { Setup(); });
        return;
    }
    // The panel test is part of the flag, so the DailyGift case below can use uiDailyGift
    // unchecked.
    bool gift = uiDailyGift && IsDailyGiftClaimable();
    auto showHome = [this] { ShowHome(); };
    switch (FirstScreen(UpdateController::IsUpdate(), gift)) {
    case HomeFirstScreen::Update:
        if (uiUpdate) {
            uiUpdate->Show({}, 0, {}, showHome);
            return;
        }
        break;
    case HomeFirstScreen::DailyGift:
        uiDailyGift->Show({}, 0, {}, showHome);
        return;
    case HomeFirstScreen::Home:
        break;
    }
    ShowHome();
}

void HomeController::ShowHome() {
    if (uiHome) uiHome->Show(StarTotal());
}

void HomeController::Update() {
    // Asked every frame, online too, so a dismissal ends once the device is back online.
    bool dismissed = uiNoInternet && uiNoInternet->IsDismissed();
    // A guard skips only the notice, not the H key: offline with the notice dismissed, the test
    // below fails and the key still works.
    bool guarded = (uiUpdate && uiUpdate->IsShow()) || (uiNoInternet && uiNoInternet->IsShow()) || dismissed;
    if (!guarded && uiNoInternet && !engine::Device::IsReachable()) {
        uiNoInternet->Show();
        return;
    }
    if (engine::input::GetKeyDown("H")) ShowHack();
}

void HomeController::ShowShop(int type, std::function<void()> actionClose) {
    if (uiShop) uiShop->Show(type, 0, {}, std::move(actionClose));
}

void HomeController::HideShop() {
    if (uiShop) uiShop->Hide();
}

void HomeController::ShowHack() {
    if (uiHack) uiHack->Show();
}

void HomeController::ShowLoading(std::function<void()> actionStart, std::function<void()> actionCompleted,
                                 SCENE_NAME sceneName, float timeLoading) {
    if (uiLoading)
        uiLoading->Show({}, std::move(actionStart), std::move(actionCompleted), sceneName, timeLoading);
}

void HomeController::SetLoadingStatic(bool isActive) {
    if (!uiLoadingStatic) return;
    if (isActive)
        uiLoadingStatic->Show();
    else
        uiLoadingStatic->Hide();
}

} // namespace screens
