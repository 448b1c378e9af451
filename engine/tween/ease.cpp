/*
 * Computes eased progress from linear progress with one closed formula per curve, and names the
 * curves for display. Evaluate handles both ends before the switch, so the formulas only see
 * values strictly between 0 and 1. Nothing is stored between calls, so the same input gives the
 * same result.
 */
#include "engine/tween/ease.h"

#include "engine/core/math.h"

#include <cmath>

namespace engine::tween {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

} // namespace

float Evaluate(Ease ease, float t) {
    // The end points are pinned so that every curve finishes exactly where it should.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The second half mirrors the first: t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875, as t = 0.25
        // gives 0.125.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack:
        // Dips below zero first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            float u = 2 * t;
            return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        }
        float u = 2 * t - 2;
        return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic: {
        constexpr float c4 = 2 * Mathf::PI / 3;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
        constexpr float c4 = 2 * Mathf::PI / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
        // At t = 0.5 the sine's argument is -1.125 * c5 = -PI / 2, so both halves meet at 0.5.
        constexpr float c5 = 2 * Mathf::PI / 4.5f;
        if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2;
        return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    }
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    static const char* const names[] = {"Linear",    "InQuad",     "OutQuad",     "InOutQuad", "InCubic",
                                        "OutCubic",  "InOutCubic", "InBack",      "OutBack",   "InOutBack",
                                        "InElastic", "OutElastic", "InOutElastic"};
    // As unsigned, a negative value becomes a huge index, so one comparison covers both ends. The
    // names must keep the enum's order.
    auto index = static_cast<unsigned>(ease);
    return index < sizeof names / sizeof names[0] ? names[index] : "Linear";
}

} // namespace engine::tween
