#pragma once
// Rotates: spins an object at a steady speed on every physics step (a fan's blades, a saw); stopped, it
// can return to its rest rotation. Transforms turn about z only, so the X and Y axes record a speed
// without turning the picture.

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace RW::Tools {

/// The axis a Rotates turns about.
enum class Axis { X = 0, Y = 1, Z = 2 };

/// Spins an object.
class Rotates : public engine::Component {
public:
    bool ISROTATE = true;
    bool IsResetRotation = true;
    Axis axis = Axis::Z;
    float speedRotate = -800; // degrees per second
    engine::Vec3 curRotationSpeed{0, 0, 0};
    float curSpeed = 0;

    /// Reverses the direction.
    void ChangeDirection() { speedRotate = -speedRotate; }
    /// Sets the speed in degrees per second.
    void SetSpeed(float speed) { speedRotate = speed; }
    /// Turns back to no rotation.
    void ResetRotation();
    /// Starts spinning.
    void RunRotate() { ISROTATE = true; }
    /// Stops spinning.
    void StopRotate() { ISROTATE = false; }

    void FixedUpdate() override;

    static void DescribeFields(engine::FieldList<Rotates>& f) {
        f("ISROTATE", &Rotates::ISROTATE)("IsResetRotation", &Rotates::IsResetRotation)(
            "axis", &Rotates::axis)("speedRotate", &Rotates::speedRotate);
    }

protected:
    /// Puts `speed` on the chosen axis (0 on the others).
    virtual void SetAxisRotate(float speed);
};

} // namespace RW::Tools
