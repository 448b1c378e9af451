/*
 * Turns the object on each physics step while spinning, or holds it at zero rotation when stopped
 * with reset enabled.
 */
#include "toolkit/rotates.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace RW::Tools {

void Rotates::ResetRotation() {
    GetTransform().SetLocalRotation(0);
}

void Rotates::SetAxisRotate(float speed) {
    curSpeed = speed;
    curRotationSpeed = {axis == Axis::X ? speed : 0, axis == Axis::Y ? speed : 0,
                        axis == Axis::Z ? speed : 0};
}

void Rotates::FixedUpdate() {
    if (ISROTATE) {
        // Recomputed every step, so a changed axis or speedRotate takes effect on the next one.
        SetAxisRotate(speedRotate);
        // With speed -800 and a 0.02 s step this turns z by -16 degrees.
        GetTransform().Rotate(engine::Time::FixedDeltaTime() * curRotationSpeed.z);
    } else if (IsResetRotation) {
        ResetRotation();
    }
}

} // namespace RW::Tools
