/*
 * Computes the size and position of interface elements from their parent's rectangle. Place does
 * the arithmetic; GetRect uses it to climb for a size, and ApplyLayoutIn uses it to write the
 * local position. LayoutTree goes the other way, from the root down, handing each rectangle to the
 * children. Rectangles are local, with the pivot at the origin.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine::ui {

namespace {

struct Placement {
    Vec2 position; // the pivot, in the parent's local space
    Vec2 size;
};

// The anchors pick an area of the parent and sizeDelta is added to its size. In a parent 400 wide
// from -200, anchors 0 and 1 with sizeDelta -20 give 380. With both anchors and the pivot at 1,
// sizeDelta 100 and anchoredPosition -10, the area has no width, the size is 100 and the right
// edge is at 190.
Placement Place(const RectTransform& r, Rect parent) {
    Vec2 lo = parent.Min() + Vec2{r.anchorMin.x * parent.width, r.anchorMin.y * parent.height};
    Vec2 hi = parent.Min() + Vec2{r.anchorMax.x * parent.width, r.anchorMax.y * parent.height};
    Vec2 area = hi - lo;
    Vec2 size = area + r.sizeDelta;
    Vec2 reference = lo + Vec2{area.x * r.pivot.x, area.y * r.pivot.y};
    return {reference + r.anchoredPosition, size};
}

} // namespace

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetRect() const {
    Vec2 size;
    if (hasRootArea_) {
        size = rootArea_;
    } else {
        RectTransform* parent = ParentRect();
        // Without a parent rectangle the area is empty, and the size is sizeDelta alone.
        size = Place(*this, parent ? parent->GetRect() : Rect{}).size;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 current = Size();
    // Changing by the difference works for any anchors: 380 wide with sizeDelta -20, set to 300,
    // gives -100. The pivot stays put, since its position doesn't depend on sizeDelta.
    sizeDelta += size - current;
}

void RectTransform::ApplyLayout() {
    if (hasRootArea_) return; // a canvas root is placed by its canvas
    RectTransform* parent = ParentRect();
    ApplyLayoutIn(parent ? parent->GetRect() : Rect{});
}

Rect RectTransform::ApplyLayoutIn(const Rect& parent) {
    if (hasRootArea_) return GetRect();
    Placement p = Place(*this, parent);
    Transform& t = GetTransform();
    Vec3 old = t.LocalPosition();
    if (old.x != p.position.x || old.y != p.position.y)
        t.SetLocalPosition({p.position.x, p.position.y, old.z});
    // Must match what GetRect would return, as the children are laid out in it.
    return {-pivot.x * p.size.x, -pivot.y * p.size.y, p.size.x, p.size.y};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Rect r = GetRect();
    Affine2 m = GetTransform().LocalToWorld();
    // From the minimum corner up, across and down again, which is clockwise before any rotation.
    return {m.Apply(r.Min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.Max()),
            m.Apply({r.x + r.width, r.y})};
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    return GetTransform().InverseTransformPoint(world);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    // The point is moved into local space, so the test also holds for a rotated or scaled element.
    return GetRect().Contains(WorldToLocal(world));
}

// Each element's rectangle comes from its parent's, which the walk hands down: asking GetRect would climb
// to the canvas again at every element.
void RectTransform::LayoutChildren(RectTransform& parent, const Rect& parentRect) {
    for (Transform* child : parent.GetTransform().Children()) {
        GameObject* object = child->GetGameObject();
        // An inactive child and all below it keep their old positions until a layout after it is
        // active again.
        if (!object->ActiveSelf()) continue;
        if (auto* rect = object->GetComponent<RectTransform>())
            LayoutChildren(*rect, rect->ApplyLayoutIn(parentRect));
    }
}

void LayoutTree(RectTransform& root) {
    root.ApplyLayout();
    RectTransform::LayoutChildren(root, root.GetRect());
}

} // namespace engine::ui
