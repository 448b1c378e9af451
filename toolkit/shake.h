#pragma once
// Shake: the short side-to-side jolt of an interface element that tells the player "not now". It moves
// the element's anchored position and always ends exactly where it began; a shake started while one runs
// ends the first at its rest place, so shakes never drift the element.

#include "engine/ui/rect_transform.h"

namespace toolkit {

/// How a shake moves.
struct ShakeDef {
    float amplitude = 18;   // reference pixels of the first swing
    float duration = 0.36f; // seconds of real time, so a stopped game clock still shakes
    int swings = 4;         // full left-right swings, each smaller than the last
};

/// The sideways offset at `t` (0..1) of a shake: a sine of `swings` cycles fading to rest.
float ShakeOffset(const ShakeDef& def, float t);

/// Shakes `rect` sideways once.
void Shake(engine::ui::RectTransform& rect, const ShakeDef& def = {});

} // namespace toolkit
