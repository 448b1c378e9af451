#include "game/drawing/obstacle_probe.h"

#include "engine/physics/physics2d.h"
#include "game/drawing/stroke_sampling.h"

#include <algorithm>
#include <vector>

namespace JX_PhysicsDraw2D {
namespace {

// Runs of this many segments are sampled directly once their circle touches something.
constexpr int kLeafSegments = 4;

struct Bounds {
    engine::Vec2 lo, hi;
    Bounds Merge(const Bounds& o) const {
        return {{std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y)},
                {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y)}};
    }
};

// An implicit binary tree over the leaf runs, built bottom-up so that every node's bounds cost O(1).
class Probe {
public:
    Probe(std::span<const engine::Vec2> points, std::uint32_t mask,
          const std::function<engine::Vec2(int, float)>& sample)
        : points_(points), mask_(mask), sample_(sample) {
        segments_ = static_cast<int>(points.size()) - 1;
        leaves_ = (segments_ + kLeafSegments - 1) / kLeafSegments;
        width_ = 1;
        while (width_ < leaves_)
            width_ *= 2;
        tree_.assign(static_cast<std::size_t>(2 * width_), Bounds{});
        for (int leaf = 0; leaf < leaves_; ++leaf) {
            int first = leaf * kLeafSegments, last = std::min(segments_, first + kLeafSegments);
            Bounds b{points[static_cast<std::size_t>(first)], points[static_cast<std::size_t>(first)]};
            for (int i = first + 1; i <= last; ++i)
                b = b.Merge({points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i)]});
            tree_[static_cast<std::size_t>(width_ + leaf)] = b;
        }
        for (int node = width_ - 1; node >= 1; --node) {
            int left = 2 * node, right = left + 1;
            tree_[static_cast<std::size_t>(node)] =
                FirstLeaf(right) < leaves_ ? Node(left).Merge(Node(right)) : Node(left);
        }
    }

    std::optional<ObstacleHit> Run(int node) const {
        if (FirstLeaf(node) >= leaves_ || !Touches(node)) return std::nullopt;
        if (node >= width_) return Leaf(node - width_);
        if (auto hit = Run(2 * node)) return hit;
        return Run(2 * node + 1);
    }

private:
    const Bounds& Node(int node) const { return tree_[static_cast<std::size_t>(node)]; }
    int FirstLeaf(int node) const {
        while (node < width_)
            node *= 2;
        return node - width_;
    }
    bool Touches(int node) const {
        // Every sample of the run lies in its bounds; a little slack covers the rounding of the samples.
        const Bounds& b = Node(node);
        const engine::Vec2 centre = (b.lo + b.hi) * 0.5f;
        const engine::Vec2 size = b.hi - b.lo + engine::Vec2{2e-3f, 2e-3f};
        // The samples' point queries see shapes made since the last step; a circle query builds them too,
        // so the first one is a circle around the whole line, and the box queries under it see those shapes.
        if (node == 1 && !engine::physics::Physics2D::OverlapCircle(centre, size.Magnitude() * 0.5f, mask_))
            return false;
        // A long run's box is much tighter than its circle: a gentle stroke passing close to a wall or a
        // row of blocks need not be sampled next to them.
        return engine::physics::Physics2D::OverlapBox(centre, size, 0, mask_) != nullptr;
    }
    std::optional<ObstacleHit> Leaf(int leaf) const {
        int first = leaf * kLeafSegments, last = std::min(segments_, first + kLeafSegments);
        for (int i = first; i < last; ++i) {
            auto t = FirstSample([&](float s) {
                return static_cast<bool>(
                    engine::physics::Physics2D::Raycast(sample_(i, s), {0, 0}, 100, mask_));
            });
            if (t) return ObstacleHit{i, *t};
        }
        return std::nullopt;
    }

    std::span<const engine::Vec2> points_;
    std::uint32_t mask_;
    const std::function<engine::Vec2(int, float)>& sample_;
    int segments_ = 0, leaves_ = 0, width_ = 1;
    std::vector<Bounds> tree_;
};

} // namespace

std::optional<ObstacleHit> FindFirstObstacle(std::span<const engine::Vec2> points, std::uint32_t mask,
                                             const std::function<engine::Vec2(int, float)>& sample) {
    if (points.size() < 2) return std::nullopt;
    return Probe(points, mask, sample).Run(1);
}

std::optional<ObstacleHit>
ClearedPolyline::FindFirstObstacle(int count, std::uint32_t mask,
                                   const std::function<engine::Vec2(int)>& point,
                                   const std::function<engine::Vec2(int, float)>& sample) {
    if (mask != mask_) cleared_.clear();
    mask_ = mask;
    // The points kept from the clear polyline: a stroke changes only at its end, except that its outline's
    // first points all move together while its first points coincide.
    int keep = std::min(count, static_cast<int>(cleared_.size()));
    if (keep > 0 && point(0) != cleared_[0]) keep = 0;
    while (keep > 0 && point(keep - 1) != cleared_[static_cast<std::size_t>(keep) - 1])
        --keep;
    // Segments between kept points are clear; the first to test is the one that ends at a new point.
    const int first = std::max(keep - 1, 0);
    tail_.clear();
    for (int k = first; k < count; ++k)
        tail_.push_back(point(k));
    std::optional<ObstacleHit> hit;
    if (tail_.size() >= 2)
        hit = JX_PhysicsDraw2D::FindFirstObstacle(tail_, mask,
                                                  [&](int i, float t) { return sample(first + i, t); });
    if (hit) {
        hit->segment += first;
        cleared_.clear();
        return hit;
    }
    cleared_.resize(static_cast<std::size_t>(first));
    cleared_.insert(cleared_.end(), tail_.begin(), tail_.end());
    return std::nullopt;
}

} // namespace JX_PhysicsDraw2D
