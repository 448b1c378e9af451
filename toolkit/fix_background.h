#pragma once
// FixBackground: places and scales a background for the screen's shape. Of the authored entries it picks
// the one whose ratio (width ÷ height) is nearest the camera's aspect (the first of equally near ones)
// and puts the object at that entry's position and scale.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/camera.h"

#include <string>
#include <vector>

namespace toolkit {

/// One authored screen shape with the background's pose for it.
struct ScreenRatio {
    float width = 9;
    unsigned int height = 16;
    float ratioPreview = 0; // authoring aid only
    engine::Vec2 scale{1, 1};
    engine::Vec2 position{0, 0};

    /// width ÷ height.
    float Ratio() const { return height == 0 ? 0 : width / static_cast<float>(height); }

    static void DescribeFields(engine::FieldList<ScreenRatio>& f) {
        f("width", &ScreenRatio::width)("height", &ScreenRatio::height)(
            "ratioPreview", &ScreenRatio::ratioPreview)("scale", &ScreenRatio::scale)("position",
                                                                                      &ScreenRatio::position);
    }
};

/// Fits a background to the screen's shape.
class FixBackground : public engine::Component {
public:
    engine::Ref<engine::render::Camera> MainCam;
    std::vector<ScreenRatio> listScreens;
    std::string screenRatio;

    /// The index of the entry nearest `aspect` (-1 when there are none).
    static int Nearest(const std::vector<ScreenRatio>& screens, float aspect);

    void Awake() override;

    static void DescribeFields(engine::FieldList<FixBackground>& f) {
        f("MainCam", &FixBackground::MainCam)("listScreens", &FixBackground::listScreens);
    }
};

} // namespace toolkit
