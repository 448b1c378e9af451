#pragma once
// ResetScene: restarts the app from its first scene (the menu), as after a change that needs a fresh start.

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>

namespace services {

/// Restarts the app's first scene.
class ResetScene : public engine::Component {
public:
    std::string firstScene = "Menu"; // the scene the app starts in

    /// Loads the first scene at the end of this frame.
    void Reset();

    static void DescribeFields(engine::FieldList<ResetScene>& f) { f("firstScene", &ResetScene::firstScene); }
};

} // namespace services
