#pragma once
// BackKey: the Escape key as the phone's back button, one rule on every screen.
//
//   1. An advertisement covering the game closes (a rewarded video closed early grants nothing).
//   2. A loading screen or the level-replacement overlay swallows the key: what it leads to goes on.
//   3. Otherwise the top-most panel showing takes it (every panel of the loaded scenes, in the order
//      they are drawn). A popup closes through its close button, so its close action runs as a tap on
//      it would (the rating and promoted-game prompts then record the win). The win and lose screens go
//      Home; the coming-soon notice answers as its OK. The play HUD, while the level is being drawn or
//      played, asks before leaving (`leavePrompt`); during a result it waits for the result screen. A
//      panel with no way back swallows the key.
//   4. With nothing showing but the scene's base screen the key leads to `sceneOnBack` through the
//      loading screen, when one is set.
//
// Leaving a play scene this way goes through the result flow, which records a win not yet saved.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/progression/scene_name.h"
#include "toolkit/popup_base.h"

#include <string>

namespace screens {

/// The back key.
class BackKey : public engine::Component {
public:
    std::string keyCode = "Escape";
    game::progression::SCENE_NAME sceneOnBack = game::progression::SCENE_NAME::NONE;
    float loadingTime = 1;
    engine::Ref<toolkit::PopupBase> leavePrompt; // asks before leaving a level in play

    /// Does what the back button does now; false when nothing took it.
    bool Back();
    /// The top-most panel showing in the loaded scenes, or nullptr.
    static toolkit::PopupBase* TopPanel();

    void Update() override;

    static void DescribeFields(engine::FieldList<BackKey>& f) {
        f("keyCode", &BackKey::keyCode)("sceneOnBack", &BackKey::sceneOnBack)(
            "loadingTime", &BackKey::loadingTime)("leavePrompt", &BackKey::leavePrompt);
    }

private:
    bool BackOn(toolkit::PopupBase& panel);
    bool LeaveScene();
};

} // namespace screens
