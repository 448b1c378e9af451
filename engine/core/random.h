#pragma once
// Seeded random numbers. An integer range excludes its maximum; a float range includes both ends. `--seed`
// seeds the one generator every game system draws from.

#include "engine/core/math.h"

#include <cstdint>

namespace engine::Random {

/// Reseeds the generator.
void InitState(std::uint64_t seed);
/// An integer in [min, max); returns min when max <= min.
int Range(int min, int max);
/// A float in [min, max] (both ends included).
float Range(float min, float max);
/// A float in [0, 1].
float Value();
/// A point inside the unit circle.
Vec2 InsideUnitCircle();

} // namespace engine::Random
