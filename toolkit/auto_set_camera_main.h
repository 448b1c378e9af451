#pragma once
// AutoSetCameraMain: makes a canvas render with the main camera (sorted with the world by its sorting
// layer) whenever it is enabled, for canvases authored as overlays in a template.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace toolkit {

/// Puts a canvas on the main camera.
class AutoSetCameraMain : public engine::Component {
public:
    engine::Ref<engine::ui::Canvas> canvas;

    void OnEnable() override {
        if (!canvas) canvas = GetComponent<engine::ui::Canvas>();
        if (canvas) canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    }

    static void DescribeFields(engine::FieldList<AutoSetCameraMain>& f) {
        f("canvas", &AutoSetCameraMain::canvas);
    }
};

} // namespace toolkit
