#pragma once
// BackKey: the Escape key as the phone's back button. It presses the close button of the top-most
// panel that is showing, from an authored list ordered top-most first: the developer panel closes,
// the level select goes back to the story list, the story list back to Home. With no panel open (or
// one without a close button) the key leads to `sceneOnBack` through the scene's loading screen, when
// one is set: from play, back goes Home.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/progression/scene_name.h"
#include "toolkit/popup_base.h"

#include <string>
#include <vector>

namespace screens {

/// The back key.
class BackKey : public engine::Component {
public:
    std::string keyCode = "Escape";
    std::vector<engine::Ref<toolkit::PopupBase>> panels;
    game::progression::SCENE_NAME sceneOnBack = game::progression::SCENE_NAME::NONE;
    float loadingTime = 1;

    /// Presses the close button of the top-most panel showing; false when none took it.
    bool Back();

    void Update() override;

    static void DescribeFields(engine::FieldList<BackKey>& f) {
        f("keyCode", &BackKey::keyCode)("panels", &BackKey::panels)("sceneOnBack", &BackKey::sceneOnBack)(
            "loadingTime", &BackKey::loadingTime);
    }
};

} // namespace screens
