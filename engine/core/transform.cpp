/*
 * Stores only local poses and derives world values by walking the parent chain on each query.
 * World setters go the other way: they convert into the parent's space and end in a local setter,
 * which takes a new stamp from a counter shared by all transforms. SetParent relinks the child
 * lists first and then tells the World, so that scene roots and activation follow the new
 * hierarchy.
 */
#include "engine/core/transform.h"

#include "engine/core/detail/world_access.h"
#include "engine/core/game_object.h"

#include <algorithm>

namespace engine {
namespace {
// Shared by all transforms, so a new stamp is larger than any given before and stamps of different
// transforms can be compared.
std::uint64_t gStampCounter = 0;
}

// The right operand acts first: (m * o).Apply(p) equals m.Apply(o.Apply(p)), which is why parents
// are multiplied in from the left.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The inverse must undo the translation after the linear part, so the offset is the negated
    // translation passed through the inverted 2x2 part.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

void Transform::Touch() {
    stamp_ = ++gStampCounter;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = Affine2::TRS(localPosition_, localRotation_, {localScale_.x, localScale_.y});
    for (const Transform* p = parent_; p; p = p->parent_)
        m = Affine2::TRS(p->localPosition_, p->localRotation_, {p->localScale_.x, p->localScale_.y}) * m;
    return m;
}

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->LocalToWorld().Apply(localPosition_);
    float z = localPosition_.z;
    // Depth only adds up along the chain; parent scale and rotation leave it alone. A child at z 1
    // under a parent at z 5 with scale 2 is at 6, not 7.
    for (const Transform* t = parent_; t; t = t->parent_)
        z += t->localPosition_.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) return SetLocalPosition(p);
    Vec2 local = parent_->WorldToLocal().Apply(p);
    float z = p.z;
    for (const Transform* t = parent_; t; t = t->parent_)
        z -= t->localPosition_.z;
    SetLocalPosition({local.x, local.y, z});
}

float Transform::Rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_)
        r += t->localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    // Under a parent whose world rotation is 90, asking for 30 stores -60.
    SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0.0f));
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
    SetPosition(p);
    SetRotation(degrees);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so making it its own parent is refused here too.
    if (parent && parent->IsChildOf(this)) return; // a cycle would orphan the subtree
    // The world pose depends on the old chain, so it has to be read before the link is cut.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    Transform* old = parent_;
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // A zero parent scale cannot be divided out, so the world scale is kept as the local one.
        // Otherwise world scale 2 under parent scale 0.5 becomes local 4.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // Needed even when the local pose is kept: the new ancestors may carry older stamps, and a
    // fresh one makes WorldStamp change anyway.
    Touch();
    // Comes last because it can activate or deactivate the object, and those callbacks should see
    // the finished pose and links.
    if (World::Exists()) detail::WorldAccess().RootChanged(owner_, old);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Body//Head" finds the same as "Body/Head", and an empty
        // path returns this transform.
        if (name.empty() || name == ".") continue;
        const Transform* next = nullptr;
        if (name == "..")
            next = current->parent_;
        else
            for (Transform* child : current->children_)
                if (child->owner_->IsAlive() && child->owner_->Name() == name) {
                    // The first live match wins without backtracking: a later sibling of the same
                    // name is not tried if the rest of the path fails below this one.
                    next = child;
                    break;
                }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (Scene* scene = owner_->GetScene()) {
        auto& roots = scene->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), owner_);
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The size is taken after the erase, so in a list of four the highest index is 3, which
        // puts the item at the end.
        auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (parent_)
        move(parent_->children_, this);
    else if (Scene* scene = owner_->GetScene())
        move(scene->roots_, owner_);
    Touch();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

std::uint64_t Transform::WorldStamp() const {
    // The newest stamp in the chain stands for the whole chain: with 5 here and 9 on the parent
    // the result is 9, and the next change to either gives a larger one.
    std::uint64_t s = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = std::max(s, t->stamp_);
    return s;
}

} // namespace engine
