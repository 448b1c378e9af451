/*
 * Moves a Transform along a polyline by travelled distance. Path builds a tween whose begin
 * callback collects the points, whose apply callback places the object through PointAlong, and
 * whose snap callback puts it on an end point. PathTween drives this from a component, keeping the
 * first start position so that later runs repeat the same route.
 */
#include "engine/tween/path_tween.h"

#include "engine/core/game_object.h"

namespace engine::tween {

Vec3 PointAlong(const std::vector<Vec3>& points, float distance01) {
    if (points.empty()) return {};
    if (points.size() == 1 || distance01 <= 0) return points.front();
    if (distance01 >= 1) return points.back();
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += (points[i] - points[i - 1]).Magnitude();
    float want = total * distance01;
    // Walks the segments, using up the wanted distance. With lengths 3 and 1, 0.875 wants 3.5; the
    // first segment leaves 0.5, halfway along the second. Zero-length segments are skipped, which
    // avoids dividing by zero.
    for (std::size_t i = 1; i < points.size(); ++i) {
        float length = (points[i] - points[i - 1]).Magnitude();
        if (want <= length && length > 0) return LerpUnclamped(points[i - 1], points[i], want / length);
        want -= length;
    }
    return points.back();
}

Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, bool local) {
    // Shared by the three callbacks: begin fills the list that apply and snap read. The start
    // position is therefore read when begin runs, not when Path is called.
    auto points = std::make_shared<std::vector<Vec3>>();
    auto set = [&t, local](Vec3 p) { local ? t.SetLocalPosition(p) : t.SetPosition(p); };
    TweenDef def;
    def.owner = t.GetGameObject();
    def.target = &t;
    def.duration = duration;
    def.begin = [&t, local, points, waypoints = std::move(waypoints)] {
        points->assign(1, local ? t.LocalPosition() : t.Position());
        points->insert(points->end(), waypoints.begin(), waypoints.end());
    };
    def.apply = [points, set](float e) { set(PointAlong(*points, e)); };
    def.snap = [points, set](bool forward) {
        if (!points->empty()) set(forward ? points->back() : points->front());
    };
    return Start(std::move(def));
}

void PathTween::OnEnable() {
    if (playOnEnable) Restart();
}

void PathTween::OnDisable() {
    Kill();
}

void PathTween::Restart() {
    tween_.Kill();
    Transform& t = GetTransform();
    // Restarting always begins at the place the first run began, not wherever the object stopped.
    if (!haveStart_) {
        start_ = local ? t.LocalPosition() : t.Position();
        haveStart_ = true;
    }
    // Must precede Path's begin, which takes the current position as the first point.
    local ? t.SetLocalPosition(start_) : t.SetPosition(start_);
    Ref<PathTween> self(this);
    tween_ =
        Path(t, waypoints, duration, local).With({delay, ease, loops, loopType, realTime}).OnComplete([self] {
            // Looked up on completion, so a handler assigned after Restart is still called.
            if (self && self->onComplete) self->onComplete();
        });
}

void PathTween::Kill() {
    tween_.Kill();
}

} // namespace engine::tween
