#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::physics {
namespace {

// Box2D keeps coordinates in floats; far beyond a level's size its broad phase and solver lose meaning.
constexpr float kMaxCoordinate = 1e6f;

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(std::span<const Vec2> p) {
    double area = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < kMaxCoordinate &&
           std::fabs(v.y) < kMaxCoordinate;
}

// Scratch buffers reused between calls: a path replaced every frame must not allocate every frame.
struct Scratch {
    std::vector<Vec2> clean;
    std::vector<int> prev, next, reflex;
    std::vector<char> removed, isReflex;
    std::vector<std::array<int, 3>> triangles;
    struct Diagonal {
        int u, v, t0, t1; // the edge u-v shared by triangles t0 and t1
    };
    std::vector<Diagonal> diagonals;
    std::vector<int> owner; // owner[v]: the triangle whose clipping made the edge v -> next[v], or -1
    struct Poly {
        std::array<int, kMaxPieceVertices> v;
        int n;
    };
    std::vector<Poly> polys;
    std::vector<int> parent;
    std::vector<std::pair<int, int>> cells, sortedCells;
    std::vector<int> cellStart;
};
Scratch& Buffers() {
    static Scratch s;
    return s;
}

// Drops repeated points, short edges and collinear vertices (which also removes back-tracking spikes), in
// one pass: a vertex that adds nothing between its neighbours is popped as soon as the next one arrives.
void Clean(std::span<const Vec2> path, float minEdge, std::vector<Vec2>& out) {
    out.clear();
    const float min2 = minEdge * minEdge;
    // b adds nothing when its height over a-c is a fraction of the weld scale, or a-c is itself too short.
    auto flat = [&](Vec2 a, Vec2 b, Vec2 c) {
        const float ac2 = (c - a).SqrMagnitude();
        if (ac2 < min2) return true;
        const float h = minEdge * 0.05f;
        const float cross = Cross(a, b, c);
        return cross * cross < h * h * ac2;
    };
    for (Vec2 p : path) {
        if (!out.empty() && (p - out.back()).SqrMagnitude() < min2) continue;
        while (out.size() >= 2 && flat(out[out.size() - 2], out.back(), p))
            out.pop_back();
        if (out.empty() || (p - out.back()).SqrMagnitude() >= min2) out.push_back(p);
    }
    // Close the ring: the seam between the last and the first point gets the same treatment.
    for (bool changed = true; changed && out.size() >= 3;) {
        changed = false;
        const std::size_t n = out.size();
        if ((out[n - 1] - out[0]).SqrMagnitude() < min2 || flat(out[n - 2], out[n - 1], out[0])) {
            out.pop_back();
            changed = true;
        } else if (flat(out[n - 1], out[0], out[1])) {
            out.erase(out.begin());
            changed = true;
        }
    }
    if (out.size() == 2 && (out[1] - out[0]).SqrMagnitude() < min2) out.pop_back();
}

bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping over a counter-clockwise polygon. Only reflex vertices can spoil an ear, and they are kept
// sorted by x so that each test looks at the few inside the ear's x range. When no valid ear exists (the
// outline crosses itself) the most convex vertex is clipped anyway, so the loop always ends after n - 2
// triangles.
void EarClip(const std::vector<Vec2>& p, Scratch& s) {
    const int n = static_cast<int>(p.size());
    const auto N = static_cast<std::size_t>(n);
    s.prev.resize(N);
    s.next.resize(N);
    s.removed.assign(N, 0);
    s.isReflex.assign(N, 0);
    s.owner.assign(N, -1);
    s.diagonals.clear();
    s.reflex.clear();
    s.triangles.clear();
    for (int i = 0; i < n; ++i) {
        s.prev[static_cast<std::size_t>(i)] = (i + n - 1) % n;
        s.next[static_cast<std::size_t>(i)] = (i + 1) % n;
    }
    auto at = [&](int i) { return p[static_cast<std::size_t>(i)]; };
    auto pv = [&](int i) { return s.prev[static_cast<std::size_t>(i)]; };
    auto nx = [&](int i) { return s.next[static_cast<std::size_t>(i)]; };
    auto turn = [&](int i) { return Cross(at(pv(i)), at(i), at(nx(i))); };
    for (int i = 0; i < n; ++i)
        if (turn(i) <= 0) {
            s.reflex.push_back(i);
            s.isReflex[static_cast<std::size_t>(i)] = 1;
        }
    std::sort(s.reflex.begin(), s.reflex.end(), [&](int a, int b) { return at(a).x < at(b).x; });
    auto isEar = [&](int i) {
        if (turn(i) <= 0) return false;
        const int a = pv(i), c = nx(i);
        const Vec2 pa = at(a), pb = at(i), pc = at(c);
        const float minX = std::min({pa.x, pb.x, pc.x}), maxX = std::max({pa.x, pb.x, pc.x});
        const float minY = std::min({pa.y, pb.y, pc.y}), maxY = std::max({pa.y, pb.y, pc.y});
        auto first = std::lower_bound(s.reflex.begin(), s.reflex.end(), minX,
                                      [&](int r, float x) { return at(r).x < x; });
        for (auto it = first; it != s.reflex.end(); ++it) {
            const int r = *it;
            const Vec2 q = at(r);
            if (q.x > maxX) break;
            if (!s.isReflex[static_cast<std::size_t>(r)] || s.removed[static_cast<std::size_t>(r)]) continue;
            if (q.y < minY || q.y > maxY || r == a || r == i || r == c) continue;
            if (q == pa || q == pb || q == pc) continue;
            if (PointInTriangle(q, pa, pb, pc)) return false;
        }
        return true;
    };
    int remaining = n, cur = 0, sinceClip = 0;
    while (remaining > 3) {
        int ear = -1;
        if (isEar(cur)) {
            ear = cur;
        } else if (++sinceClip > remaining) {
            // No ear on a whole lap: clip the most convex vertex to keep going.
            float best = -INFINITY;
            int v = cur;
            for (int k = 0; k < remaining; ++k, v = nx(v))
                if (float t = turn(v); t > best) best = t, ear = v;
        }
        if (ear < 0) {
            cur = nx(cur);
            continue;
        }
        const int a = pv(ear), c = nx(ear);
        const int t = static_cast<int>(s.triangles.size());
        s.triangles.push_back({a, ear, c});
        // Edges a-ear and ear-c may be diagonals of earlier triangles; a-c is a new one, owned by t.
        for (int v : {a, ear})
            if (int o = s.owner[static_cast<std::size_t>(v)]; o >= 0) s.diagonals.push_back({v, nx(v), t, o});
        s.owner[static_cast<std::size_t>(a)] = t;
        s.next[static_cast<std::size_t>(a)] = c;
        s.prev[static_cast<std::size_t>(c)] = a;
        s.removed[static_cast<std::size_t>(ear)] = 1;
        for (int v : {a, c})
            if (turn(v) > 0) s.isReflex[static_cast<std::size_t>(v)] = 0;
        --remaining;
        sinceClip = 0;
        cur = a;
    }
    const int t = static_cast<int>(s.triangles.size());
    s.triangles.push_back({pv(cur), cur, nx(cur)});
    for (int v : {pv(cur), cur, nx(cur)})
        if (int o = s.owner[static_cast<std::size_t>(v)]; o >= 0) s.diagonals.push_back({v, nx(v), t, o});
}

int Find(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i)
        i = parent[static_cast<std::size_t>(i)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
    return i;
}

// Hertel-Mehlhorn style: removes the diagonals ear clipping recorded, while both end vertices stay convex and
// the piece fits Box2D.
void MergeTriangles(const std::vector<Vec2>& p, Scratch& s) {
    const int t = static_cast<int>(s.triangles.size());
    s.polys.resize(static_cast<std::size_t>(t));
    s.parent.resize(static_cast<std::size_t>(t));
    for (int i = 0; i < t; ++i) {
        const auto& tri = s.triangles[static_cast<std::size_t>(i)];
        s.polys[static_cast<std::size_t>(i)] = {{tri[0], tri[1], tri[2]}, 3};
        s.parent[static_cast<std::size_t>(i)] = i;
    }
    auto at = [&](int i) { return p[static_cast<std::size_t>(i)]; };
    for (const auto& d : s.diagonals) {
        const int ra = Find(s.parent, d.t0), rb = Find(s.parent, d.t1);
        if (ra == rb) continue;
        auto& A = s.polys[static_cast<std::size_t>(ra)];
        auto& B = s.polys[static_cast<std::size_t>(rb)];
        if (A.n + B.n - 2 > kMaxPieceVertices) continue;
        // Find the shared edge u->v in A (then B runs v->u).
        int ia = -1, u = -1, v = -1;
        for (int i = 0; i < A.n; ++i) {
            const int x = A.v[static_cast<std::size_t>(i)], y = A.v[static_cast<std::size_t>((i + 1) % A.n)];
            if ((x == d.u && y == d.v) || (x == d.v && y == d.u)) {
                ia = i, u = x, v = y;
                break;
            }
        }
        int ib = -1;
        for (int i = 0; i < B.n; ++i)
            if (B.v[static_cast<std::size_t>(i)] == v && B.v[static_cast<std::size_t>((i + 1) % B.n)] == u)
                ib = i;
        if (ia < 0 || ib < 0) continue;
        // Merged ring: A from v around to u, then B's vertices strictly between u and v.
        std::array<int, kMaxPieceVertices> ring{};
        int m = 0;
        for (int i = 0; i < A.n; ++i)
            ring[static_cast<std::size_t>(m++)] = A.v[static_cast<std::size_t>((ia + 1 + i) % A.n)];
        for (int i = 2; i < B.n; ++i)
            ring[static_cast<std::size_t>(m++)] = B.v[static_cast<std::size_t>((ib + i) % B.n)];
        bool convex = true;
        for (int i = 0; i < m && convex; ++i) {
            const int c = ring[static_cast<std::size_t>(i)];
            if (c != u && c != v) continue;
            const int a = ring[static_cast<std::size_t>((i + m - 1) % m)],
                      b = ring[static_cast<std::size_t>((i + 1) % m)];
            convex = Cross(at(a), at(c), at(b)) >= 0;
        }
        if (!convex) continue;
        A.v = ring;
        A.n = m;
        s.parent[static_cast<std::size_t>(rb)] = ra;
    }
}

void EmitPieces(const std::vector<Vec2>& p, Scratch& s, bool merged, const OutlineTolerance& tol,
                std::vector<ConvexPiece>& pieces) {
    std::array<Vec2, kMaxPieceVertices> pts{};
    ConvexPiece piece;
    if (merged) {
        for (std::size_t i = 0; i < s.polys.size(); ++i) {
            if (Find(s.parent, static_cast<int>(i)) != static_cast<int>(i)) continue;
            const auto& poly = s.polys[i];
            for (int k = 0; k < poly.n; ++k)
                pts[static_cast<std::size_t>(k)] =
                    p[static_cast<std::size_t>(poly.v[static_cast<std::size_t>(k)])];
            if (MakeConvexPiece({pts.data(), static_cast<std::size_t>(poly.n)}, tol, piece))
                pieces.push_back(piece);
        }
        return;
    }
    for (const auto& tri : s.triangles) {
        for (int k = 0; k < 3; ++k)
            pts[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(tri[static_cast<std::size_t>(k)])];
        if (MakeConvexPiece({pts.data(), 3}, tol, piece)) pieces.push_back(piece);
    }
}

} // namespace

bool MakeConvexPiece(std::span<const Vec2> points, const OutlineTolerance& tol, ConvexPiece& out) {
    if (points.size() > static_cast<std::size_t>(kMaxPieceVertices)) points = points.first(kMaxPieceVertices);
    // Weld like Box2D does (keep the first of close points), so Box2D's own pass changes nothing.
    std::array<Vec2, kMaxPieceVertices> welded{};
    int n = 0;
    const float weld2 = tol.weld * tol.weld;
    for (Vec2 p : points) {
        if (!Finite(p)) return false;
        bool unique = true;
        for (int i = 0; i < n && unique; ++i)
            unique = (p - welded[static_cast<std::size_t>(i)]).SqrMagnitude() >= weld2;
        if (unique) welded[static_cast<std::size_t>(n++)] = p;
    }
    if (n < 3) return false;
    // Monotone chain; collinear points are dropped so every vertex is a strict corner.
    // Insertion sort: at most 8 points (and std::sort on a partial array trips GCC's bounds warning).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0; --j) {
            Vec2& a = welded[static_cast<std::size_t>(j - 1)];
            Vec2& b = welded[static_cast<std::size_t>(j)];
            if (a.x < b.x || (a.x == b.x && a.y <= b.y)) break;
            std::swap(a, b);
        }
    std::array<Vec2, 2 * kMaxPieceVertices> hull{};
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[static_cast<std::size_t>(k - 2)], hull[static_cast<std::size_t>(k - 1)],
                               welded[static_cast<std::size_t>(i)]) <= 0)
            --k;
        hull[static_cast<std::size_t>(k++)] = welded[static_cast<std::size_t>(i)];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower &&
               Cross(hull[static_cast<std::size_t>(k - 2)], hull[static_cast<std::size_t>(k - 1)],
                     welded[static_cast<std::size_t>(i)]) <= 0)
            --k;
        hull[static_cast<std::size_t>(k++)] = welded[static_cast<std::size_t>(i)];
    }
    const int m = k - 1;
    if (m < 3) return false;
    out.count = m;
    for (int i = 0; i < m; ++i)
        out.points[static_cast<std::size_t>(i)] = hull[static_cast<std::size_t>(i)];
    return SignedArea(out.Points()) >= tol.minArea;
}

bool OutlineCrossesItself(std::span<const Vec2> p) {
    const int n = static_cast<int>(p.size());
    if (n < 4) return false;
    auto adjacent = [n](int i, int j) { return j == i + 1 || (i == 0 && j == n - 1); };
    auto edgesTouch = [&](int i, int j) {
        return SegmentsTouch(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>((i + 1) % n)],
                             p[static_cast<std::size_t>(j)], p[static_cast<std::size_t>((j + 1) % n)]);
    };
    Vec2 lo = p[0], hi = p[0];
    for (Vec2 v : p)
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)}, hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    const float w = std::max(hi.x - lo.x, 1e-6f), h = std::max(hi.y - lo.y, 1e-6f);
    // A uniform grid of about n cells keeps a long thin stroke outline near linear time.
    const float cell =
        std::max(std::sqrt(w * h / static_cast<float>(n)), std::max(w, h) / static_cast<float>(n));
    const int gx = std::max(1, static_cast<int>(w / cell) + 1),
              gy = std::max(1, static_cast<int>(h / cell) + 1);
    auto& cells = Buffers().cells;
    cells.clear();
    const std::size_t budget = static_cast<std::size_t>(16 * n);
    for (int i = 0; i < n && cells.size() <= budget; ++i) {
        const Vec2 a = p[static_cast<std::size_t>(i)], b = p[static_cast<std::size_t>((i + 1) % n)];
        const int x0 = std::clamp(static_cast<int>((std::min(a.x, b.x) - lo.x) / cell), 0, gx - 1);
        const int x1 = std::clamp(static_cast<int>((std::max(a.x, b.x) - lo.x) / cell), 0, gx - 1);
        const int y0 = std::clamp(static_cast<int>((std::min(a.y, b.y) - lo.y) / cell), 0, gy - 1);
        const int y1 = std::clamp(static_cast<int>((std::max(a.y, b.y) - lo.y) / cell), 0, gy - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                cells.emplace_back(y * gx + x, i);
    }
    if (cells.size() > budget) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (!adjacent(i, j) && edgesTouch(i, j)) return true;
        return false;
    }
    // Bucket by cell (a counting sort: edges stay in index order inside each cell).
    auto& sorted = Buffers().sortedCells;
    auto& start = Buffers().cellStart;
    start.assign(static_cast<std::size_t>(gx * gy) + 1, 0);
    for (const auto& c : cells)
        ++start[static_cast<std::size_t>(c.first) + 1];
    for (std::size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    sorted.resize(cells.size());
    for (const auto& c : cells)
        sorted[static_cast<std::size_t>(start[static_cast<std::size_t>(c.first)]++)] = c;
    cells.swap(sorted);
    for (std::size_t a = 0; a < cells.size();) {
        std::size_t b = a;
        while (b < cells.size() && cells[b].first == cells[a].first)
            ++b;
        for (std::size_t i = a; i < b; ++i)
            for (std::size_t j = i + 1; j < b; ++j) {
                const int e0 = cells[i].second, e1 = cells[j].second; // sorted: e0 < e1
                if (!adjacent(e0, e1) && edgesTouch(e0, e1)) return true;
            }
        a = b;
    }
    return false;
}

namespace {

// The far end of a stroke band, as the edge k -> k+1: among the edges in the middle half of the outline
// (by length), the one whose two corners turn the most in the outline's own sense. A stroke's end cap is
// about as long as the start's (the stroke's width) and turns a quarter circle at each corner; a bend
// turns over one side only, and the inner side of a sharp bend folds back in a spike of tiny edges.
std::size_t FarCap(const std::vector<Vec2>& p, std::vector<float>& arc) {
    const std::size_t n = p.size();
    arc.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        arc[i + 1] = arc[i] + Vec2::Distance(p[i], p[(i + 1) % n]);
    const float total = arc[n], sense = SignedArea(p) < 0 ? -1.0f : 1.0f,
                width = Vec2::Distance(p[n - 1], p[0]);
    auto turn = [&](std::size_t v) {
        const Vec2 d0 = p[v] - p[(v + n - 1) % n], d1 = p[(v + 1) % n] - p[v];
        return sense * std::atan2(Vec2::Cross(d0, d1), Vec2::Dot(d0, d1));
    };
    auto capLike = [&](std::size_t k) {
        constexpr float kLow = 0.5f, kHigh = 2.6f; // radians: about 30 and 150 degrees
        const float edge = arc[k + 1] - arc[k];
        return turn(k) > kLow && turn(k) < kHigh && turn(k + 1) > kLow && turn(k + 1) < kHigh &&
               edge > 0.5f * width && edge < 2.0f * width;
    };
    std::size_t best = n / 2 - 1;
    float bestTurn = -10;
    for (bool strict : {true, false}) {
        for (std::size_t k = 1; k + 2 < n; ++k) {
            const float middle = 0.5f * (arc[k] + arc[k + 1]);
            if (middle < 0.25f * total || middle > 0.75f * total || (strict && !capLike(k))) continue;
            if (const float t = turn(k) + turn(k + 1); t > bestTurn) bestTurn = t, best = k;
        }
        if (bestTurn > -10) break;
    }
    return best;
}

// Covers a stroke band with convex pieces: side one runs from point 0 to the far cap, side two comes back
// from the last point, and the two are zipped together by the fraction of their length walked, so sides
// simplified to different point counts still pair each point with the one across the stroke from it.
void CoverBand(const std::vector<Vec2>& p, const OutlineTolerance& tol, std::vector<ConvexPiece>& pieces) {
    const std::size_t n = p.size();
    std::vector<float> arc;
    const std::size_t k = FarCap(p, arc);
    const std::size_t na = k + 1, nb = n - 1 - k;
    auto a = [&](std::size_t i) { return p[i]; };
    auto b = [&](std::size_t j) { return p[n - 1 - j]; };
    // Fractions walked along each side: side two is measured from the last point backwards.
    const float la = std::max(arc[k], 1e-6f), lb = std::max(arc[n - 1] - arc[k + 1], 1e-6f);
    auto ta = [&](std::size_t i) { return i < na ? arc[i] / la : 2.0f; };
    auto tb = [&](std::size_t j) { return j < nb ? (arc[n - 1] - arc[n - 1 - j]) / lb : 2.0f; };
    ConvexPiece piece;
    for (std::size_t i = 0, j = 0; i + 1 < na || j + 1 < nb;) {
        const float nextA = ta(i + 1), nextB = tb(j + 1);
        // The side whose next point comes first advances; both do when their next points nearly face.
        const bool advanceA = nextA <= nextB || nextA - nextB < 0.5f * (nextA - ta(i));
        const bool advanceB = nextB <= nextA || nextB - nextA < 0.5f * (nextB - tb(j));
        const std::size_t ni = advanceA && i + 1 < na ? i + 1 : i, nj = advanceB && j + 1 < nb ? j + 1 : j;
        if (ni == i && nj == j) break;
        const std::array<Vec2, 4> quad{a(i), a(ni), b(nj), b(j)};
        if (MakeConvexPiece(quad, tol, piece)) pieces.push_back(piece);
        i = ni, j = nj;
    }
}

} // namespace

OutlineResult DecomposeOutline(std::span<const Vec2> path, const OutlineTolerance& tol,
                               std::vector<ConvexPiece>& pieces) {
    for (Vec2 p : path)
        if (!Finite(p)) return {OutlineKind::Degenerate, "NaN, infinite or out-of-range coordinates"};
    Scratch& s = Buffers();
    Clean(path, tol.minEdge, s.clean);
    if (s.clean.size() < 3) return {OutlineKind::Degenerate, "fewer than 3 distinct points"};
    const std::size_t before = pieces.size();
    if (!OutlineCrossesItself(s.clean)) {
        if (std::fabs(SignedArea(s.clean)) < tol.minArea) return {OutlineKind::Degenerate, "zero area"};
        if (SignedArea(s.clean) < 0) std::reverse(s.clean.begin(), s.clean.end());
        EarClip(s.clean, s);
        MergeTriangles(s.clean, s);
        EmitPieces(s.clean, s, true, tol, pieces);
        if (pieces.size() == before) return {OutlineKind::Degenerate, "zero area"};
        return {OutlineKind::Simple, ""};
    }
    if (s.clean.size() >= 4) CoverBand(s.clean, tol, pieces);
    if (pieces.size() == before) {
        if (SignedArea(s.clean) < 0) std::reverse(s.clean.begin(), s.clean.end());
        EarClip(s.clean, s);
        EmitPieces(s.clean, s, false, tol, pieces);
    }
    if (pieces.size() == before) return {OutlineKind::Degenerate, "zero area"};
    return {OutlineKind::SelfCrossing, ""};
}

} // namespace engine::physics
