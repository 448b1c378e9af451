/*
 * Answers time queries from the current World's clock, which World::Frame advances, so a World
 * must exist before a call.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine::Time {
namespace {
World::TimeState& Clock() {
    return World::Current().Clock();
}
} // namespace

float DeltaTime() {
    // Inside a fixed step the length stays whole at any positive scale: at 0.5 it is still 0.02,
    // because scaling changes how often steps run, not how long they are.
    return Clock().inFixed ? FixedDeltaTime() * (Clock().timeScale > 0 ? 1.0f : 0.0f) : Clock().delta;
}
float UnscaledDeltaTime() {
    return Clock().unscaledDelta;
}
float FixedDeltaTime() {
    return World::Current().Def().fixedDeltaTime;
}
double TimeSinceStart() {
    return Clock().inFixed ? Clock().fixedTime : Clock().time;
}
double RealtimeSinceStartup() {
    return Clock().realTime;
}
double UnscaledTime() {
    return Clock().unscaledTime;
}
float TimeScale() {
    return Clock().timeScale;
}
void SetTimeScale(float scale) {
    Clock().timeScale = scale < 0 ? 0 : scale;
}
std::uint64_t FrameCount() {
    return Clock().frame;
}
std::uint64_t FixedStepCount() {
    return Clock().fixedSteps;
}
bool InFixedStep() {
    return Clock().inFixed;
}
float MaximumDeltaTime() {
    return World::Current().Def().maximumDeltaTime;
}

} // namespace engine::Time
