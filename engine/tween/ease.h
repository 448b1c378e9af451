#pragma once
// Easing curves. Every curve maps 0 to exactly 0 and 1 to exactly 1, so a finished tween lands on its
// end value with no rounding left over; back and elastic overshoot in between.

namespace engine::tween {

/// The easing curves a tween can follow (values are stored in documents as integers).
enum class Ease {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// The eased progress for linear progress t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

/// The curve's name ("OutBack"), for logs and tools.
const char* EaseName(Ease ease);

} // namespace engine::tween
