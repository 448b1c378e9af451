#pragma once
// The battery: about thirty generic strokes a player might try on any level without thinking, computed
// from the level's visible area and its dogs. A level worth playing loses to (nearly) all of them.

#include "engine/core/math.h"

#include <string>
#include <vector>

namespace levels {

/// One stroke: world points in drawing order.
using Polyline = std::vector<engine::Vec2>;

/// What the battery is computed from.
struct LevelShape {
    float halfWidth = 4.5f;         // visible half-width, world units
    float halfHeight = 8.0f;        // visible half-height
    std::vector<engine::Vec2> dogs; // dog spawn points (the feet are 0.55 below, the ears 1.25 above)
    int drawCount = 1;              // strokes the level asks for
    float ink = 10;                 // ink allowance, world units
};

/// One try: a name for the table and exactly `drawCount` strokes.
struct Try {
    std::string name;
    std::vector<Polyline> strokes;
};

/// The fixed battery for a level (every try holds the level's stroke count).
std::vector<Try> MakeBattery(const LevelShape& shape);

/// Cuts a polyline into `parts` pieces of equal length with a small gap between them.
std::vector<Polyline> SplitStroke(const Polyline& line, int parts);

/// Length of a polyline.
float Length(const Polyline& line);

/// Distance from a point to a polyline (a single point counts as a polyline).
float DistanceTo(engine::Vec2 point, const Polyline& line);

} // namespace levels
