#pragma once
// MenuController: the start-up scene's controller. On its first frame it starts a menu tune, sets the
// music volume to full and opens the loading screen towards Home, or towards GamePlay on the very first
// start of the game (the first-start flag is cleared at once). The loading screen carries one timed
// event: at 6.5 s, the start-up app-open advertisement is offered.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/progression/ui_loading.h"

#include <memory>
#include <vector>

namespace screens {

/// The Menu scene's controller.
class MenuController : public engine::Component {
public:
    static constexpr float TIME_SHOW_AOA = 6.5f;

    engine::Ref<game::progression::UILoading> uiLoading;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> musicClips;

    /// The live controller, or nullptr.
    static MenuController* Instance() { return instance.Get(); }
    /// Starts a tune drawn at random from `musicClips` (none when the list is empty).
    void PlayMusic();
    /// Opens the loading screen towards the first scene of this start.
    void OnSetup();
    /// Home, or GamePlay when the game has never been started (clearing that flag).
    static game::progression::SCENE_NAME TakeStartScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<MenuController>& f) {
        f("uiLoading", &MenuController::uiLoading)("musicClips", &MenuController::musicClips);
    }

private:
    static inline engine::Ref<MenuController> instance;
};

} // namespace screens
