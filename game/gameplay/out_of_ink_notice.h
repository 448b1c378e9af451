#pragma once
// OutOfInkNotice: tells the player when the level can no longer start. While the player draws, if the ink
// left cannot make the strokes the level still needs (each needs at least three pen points, two pen steps
// of the drawing manager's `minPointsDistance` apart), the replay button pulses and a one-line `message`
// says so; both stop once ink or strokes change (a replay, a level replaced) or play begins.
//
//   {"type": "OutOfInkNotice", "replay": {"$ref": "Top/Replay", "component": "RectTransform"},
//    "message": {"$ref": "OutOfInk"}}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace JX_PhysicsDraw2D {
class PD2_DrawingManager;
}

namespace game::gameplay {

/// The HUD's out-of-ink warning.
class OutOfInkNotice : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> replay;
    engine::Ref<engine::GameObject> message;
    /// How much larger the button grows at the top of a pulse.
    float pulseScale = 0.14f;
    /// Pulses per second.
    float pulseRate = 1.6f;

    /// True when `manager`'s level still needs strokes and its ink left cannot make them (not while a
    /// stroke is being drawn, and never for unlimited ink).
    static bool InkCannotFinish(const JX_PhysicsDraw2D::PD2_DrawingManager& manager);
    /// True while the warning shows.
    bool IsShowing() const { return showing_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<OutOfInkNotice>& f) {
        f("replay", &OutOfInkNotice::replay)("message", &OutOfInkNotice::message)(
            "pulseScale", &OutOfInkNotice::pulseScale)("pulseRate", &OutOfInkNotice::pulseRate);
    }

private:
    void Set(bool show);
    bool showing_ = false;
    float phase_ = 0;
    engine::Vec3 restScale_{1, 1, 1};
};

} // namespace game::gameplay
