#pragma once
// Turning a drawn outline into pieces Box2D accepts: convex, at most 8 vertices, counter-clockwise, no
// vertex closer than the weld distance to another and a real area. A simple (possibly concave) outline is
// triangulated by ear clipping and the triangles are merged back into larger convex pieces. An outline
// that crosses itself has no single inside, so it is covered piecewise instead: it is read as a stroke
// band, its two sides split at the far end's cap and zipped together by length into quads (a simplified
// stroke keeps different point counts on its two sides, and a sharp bend folds the inner side over
// itself); forced ear clipping covers what yields no quad. Both fallbacks are solid and cheap; neither is
// exact.

#include "engine/core/math.h"

#include <array>
#include <span>
#include <vector>

namespace engine::physics {

/// The largest vertex count of one piece (Box2D's b2_maxPolygonVertices).
inline constexpr int kMaxPieceVertices = 8;

/// One convex piece, counter-clockwise.
struct ConvexPiece {
    std::array<Vec2, kMaxPieceVertices> points{};
    int count = 0;
    /// The piece's vertices.
    std::span<const Vec2> Points() const { return {points.data(), static_cast<std::size_t>(count)}; }
};

/// What kind of outline a path was.
enum class OutlineKind { Degenerate, Simple, SelfCrossing };

/// Tolerances, in the path's units.
struct OutlineTolerance {
    float minEdge = 0.01f;   // shorter edges are dropped while cleaning (2 x Box2D's linear slop)
    float weld = 0.005f;     // piece vertices closer than this are merged (>= Box2D's own weld)
    float minArea = 2.5e-5f; // pieces with less area are dropped
};

/// The result of DecomposeOutline.
struct OutlineResult {
    OutlineKind kind = OutlineKind::Degenerate;
    const char* problem = ""; // for a degenerate outline: why
};

/// Splits a closed outline into convex pieces, appended to `pieces`. Never fails on bad input: NaN or
/// huge coordinates, fewer than 3 distinct points and zero area give OutlineKind::Degenerate and no piece.
OutlineResult DecomposeOutline(std::span<const Vec2> path, const OutlineTolerance& tolerance,
                               std::vector<ConvexPiece>& pieces);

/// The convex hull of up to 8 points as a piece, or false when it would be degenerate for Box2D
/// (non-finite points, fewer than 3 vertices after welding, or less than the minimum area).
bool MakeConvexPiece(std::span<const Vec2> points, const OutlineTolerance& tolerance, ConvexPiece& out);

/// True when two edges of the closed outline cross or touch (adjacent edges excepted).
bool OutlineCrossesItself(std::span<const Vec2> path);

} // namespace engine::physics
