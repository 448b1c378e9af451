#pragma once
// Path tweens: an object's position moved along a polyline of waypoints at constant speed (the curve
// eases the distance travelled, not each segment), with a completion callback.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/tween.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::tween {

/// Moves `transform` from its position through `waypoints` (world or local space) over `duration`.
Tween Path(Transform& transform, std::vector<Vec3> waypoints, float duration, bool local = false);

/// The point at `distance01` (0..1 of the total length) along a polyline; the first point for 0.
Vec3 PointAlong(const std::vector<Vec3>& points, float distance01);

/// An authored path tween: the object travels from its position through the waypoints.
class PathTween : public Component {
public:
    std::vector<Vec3> waypoints;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool local = false;       // waypoints in the parent's space
    bool playOnEnable = true; // start whenever the component is enabled
    bool realTime = false;

    /// Called when the path is complete.
    std::function<void()> onComplete;

    /// Starts again from the first point (the object's position at the first start).
    void Restart();
    /// Stops where the object is.
    void Kill();
    /// True while it travels.
    bool IsPlaying() const { return tween_.IsPlaying(); }

    static void DescribeFields(FieldList<PathTween>& f) {
        f("waypoints", &PathTween::waypoints)("duration", &PathTween::duration)("delay", &PathTween::delay)(
            "ease", &PathTween::ease)("loops", &PathTween::loops)("loopType", &PathTween::loopType)(
            "local", &PathTween::local)("playOnEnable", &PathTween::playOnEnable)("realTime",
                                                                                  &PathTween::realTime);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    Tween tween_;
    bool haveStart_ = false;
    Vec3 start_{};
};

} // namespace engine::tween
