#pragma once
// The shipped solution script played the ways a real finger might draw it: held still before each lift,
// with a different pause between strokes, the strokes in another order, or one stroke left as a stub.
// Each edit keeps the strokes' points; only when and in which order they are drawn changes.

#include "tools/levels/battery.h"

#include <string>
#include <vector>

namespace levels {

/// One scripted stroke: when its finger goes down, its points and how long each point takes.
struct ScriptStroke {
    long frame = 0;
    Polyline points;
    long framesPerPoint = 1;
    /// The frame the finger lifts: one step after the last point.
    long LiftFrame() const { return frame + static_cast<long>(points.size()) * framesPerPoint; }
};

/// The stroke lines of a script text, in order (other lines are left out).
std::vector<ScriptStroke> ParseStrokes(const std::string& script);

/// Script text for strokes as given (world points).
std::string WriteStrokes(const std::vector<ScriptStroke>& strokes);

/// The script with the finger held still for `frames` frames before each stroke's lift; the lines after
/// a stroke move later by as much, so the strokes keep their order and spacing.
std::string PausedBeforeLift(const std::string& script, int frames);

/// The strokes with the finger resting `frames` frames between one lift and the next press (0: the very
/// next frame).
std::string PausedBetweenStrokes(const std::string& script, int frames);

/// The strokes drawn in `order` (indices into the script's strokes), each pause between strokes kept in
/// its place.
std::string Reordered(const std::string& script, const std::vector<int>& order);

/// The script with stroke `index` cut to a stub too small to hold anything, so the level still gets its
/// stroke count (play starts only when every stroke is drawn) without that stroke's work.
std::string WithStub(const std::string& script, int index);

/// Every order of `count` strokes but the drawn one (0, 1, ... count - 1), in lexicographic order.
std::vector<std::vector<int>> OtherOrders(int count);

} // namespace levels
