#pragma once
// HomeController: the Home scene's controller. It holds every panel of the scene, so panels reach each
// other through it, and decides what the player sees first on entering Home: the update request when a
// newer version exists, else the daily gift when one can be claimed, else the home screen at once with
// the star total (the first two re-show home when they close).
//
// Every frame: while the device is offline and neither the update request nor the no-internet notice
// shows, the notice is shown (and nothing else happens that frame) unless the player dismissed it while
// offline; otherwise the H key opens the developer panel.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/progression/ui_loading.h"
#include "screens/ui_no_internet.h"
#include "toolkit/popup_base.h"

#include <functional>
#include <memory>
#include <vector>

namespace screens {

/// What Home opens first.
enum class HomeFirstScreen { Update, DailyGift, Home };

/// The Home scene's controller.
class HomeController : public engine::Component {
public:
    engine::Ref<toolkit::PopupBase> uiUpdate;
    engine::Ref<toolkit::PopupBase> uiMessage;
    engine::Ref<toolkit::PopupBase> uiHack;
    engine::Ref<game::progression::UILoading> uiLoading;
    engine::Ref<toolkit::PopupBase> uiLoadingStatic;
    engine::Ref<toolkit::PopupBase> uiShop;
    engine::Ref<toolkit::PopupBase> uiDailyGift;
    engine::Ref<toolkit::PopupBase> uiHome;
    engine::Ref<toolkit::PopupBase> uiSetting;
    engine::Ref<toolkit::PopupBase> uiRate;
    engine::Ref<toolkit::PopupBase> uiPush;
    engine::Ref<UINoInternet> uiNoInternet;
    engine::Ref<toolkit::PopupBase> uiStory;
    engine::Ref<toolkit::PopupBase> uiLevel;
    engine::Ref<toolkit::PopupBase> uiRewardSkin;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> musicClips;

    /// The live controller, or nullptr.
    static HomeController* Instance() { return instance.Get(); }
    /// Shows the update request, the daily gift or the home screen (see the header).
    void Setup();
    /// Which of the three Setup opens, given whether an update and a gift are pending.
    static HomeFirstScreen FirstScreen(bool isUpdate, bool isGiftClaimable);
    /// True when a daily gift can be claimed now (the daily gift's own test).
    static bool IsDailyGiftClaimable();
    /// Starts a tune drawn at random from `musicClips`.
    void PlayMusic();
    /// Shows the shop with a skin kind (an int) as payload and `actionClose` as its close action.
    void ShowShop(int type, std::function<void()> actionClose);
    /// Hides the shop.
    void HideShop();
    /// Opens the developer panel.
    void ShowHack();
    /// Re-shows the home screen with the player's star total.
    void ShowHome();
    /// The loading screen towards `sceneName`.
    void ShowLoading(std::function<void()> actionStart, std::function<void()> actionCompleted,
                     game::progression::SCENE_NAME sceneName, float timeLoading);
    /// Shows or hides the full-screen blocker.
    void SetLoadingStatic(bool isActive);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<HomeController>& f) {
        f("uiUpdate", &HomeController::uiUpdate)("uiMessage", &HomeController::uiMessage)(
            "uiHack", &HomeController::uiHack)("uiLoading", &HomeController::uiLoading)(
            "uiLoadingStatic", &HomeController::uiLoadingStatic)("uiShop", &HomeController::uiShop)(
            "uiDailyGift", &HomeController::uiDailyGift)("uiHome", &HomeController::uiHome)(
            "uiSetting", &HomeController::uiSetting)("uiRate", &HomeController::uiRate)(
            "uiPush", &HomeController::uiPush)("uiNoInternet", &HomeController::uiNoInternet)(
            "uiStory", &HomeController::uiStory)("uiLevel", &HomeController::uiLevel)(
            "uiRewardSkin", &HomeController::uiRewardSkin)("musicClips", &HomeController::musicClips);
    }

private:
    static inline engine::Ref<HomeController> instance;
};

} // namespace screens
