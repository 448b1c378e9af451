#pragma once
// SetPositionBoundScreen: keeps an object at one edge of the screen (top, bottom, left or right, plus an
// offset), whatever the screen's shape. It places itself when it starts and, with isUpdate, every frame.

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace toolkit {

/// Which screen edge to follow.
enum class BOUND_TYPE { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

/// Pins an object to a screen edge.
class SetPositionBoundScreen : public engine::Component {
public:
    BOUND_TYPE boundType = BOUND_TYPE::TOP;
    engine::Vec2 offset{0, 0};
    bool isUpdate = false;
    engine::Vec2 screenBounds{0, 0};

    /// Moves the object to its edge now.
    void Place();

    void Start() override { Place(); }
    void Update() override {
        if (isUpdate) Place();
    }

    static void DescribeFields(engine::FieldList<SetPositionBoundScreen>& f) {
        f("boundType", &SetPositionBoundScreen::boundType)("offset", &SetPositionBoundScreen::offset)(
            "isUpdate", &SetPositionBoundScreen::isUpdate);
    }
};

} // namespace toolkit
