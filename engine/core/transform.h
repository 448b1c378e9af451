#pragma once
// The pose of a game object and its place in the hierarchy. Position and scale are 3D for draw depth,
// but the world is 2D: rotation is one angle about z, in degrees. World values are computed from the
// parent chain on demand, so a transform is always consistent with its parents.

#include "engine/core/math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// A 2D affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    /// Applies the matrix to a point.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part to a vector.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This matrix followed by nothing: returns this * o.
    Affine2 operator*(const Affine2& o) const;
    /// The inverse (identity for a singular matrix).
    Affine2 Inverse() const;
    /// Translation, rotation (degrees) and scale composed as T * R * S.
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

/// The transform every game object owns.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The game object this transform belongs to.
    GameObject* GetGameObject() const { return owner_; }

    /// Position relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    /// Sets the position relative to the parent.
    void SetLocalPosition(Vec3 p);
    /// Rotation about z relative to the parent, in degrees.
    float LocalRotation() const { return localRotation_; }
    /// Sets the rotation about z relative to the parent, in degrees.
    void SetLocalRotation(float degrees);
    /// Scale relative to the parent.
    Vec3 LocalScale() const { return localScale_; }
    /// Sets the scale relative to the parent.
    void SetLocalScale(Vec3 s);

    /// Position in the world.
    Vec3 Position() const;
    /// Moves the object so that its world position is `p`.
    void SetPosition(Vec3 p);
    /// World rotation about z in degrees (the sum of the chain's rotations).
    float Rotation() const;
    /// Rotates the object so that its world rotation is `degrees`.
    void SetRotation(float degrees);
    /// World scale as the product of the chain's scales (exact without rotated non-uniform parents).
    Vec3 LossyScale() const;
    /// Sets world position and rotation at once.
    void SetPositionAndRotation(Vec3 p, float degrees);
    /// Moves by a world-space offset.
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    /// Rotates by degrees.
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    /// Local-to-world matrix.
    Affine2 LocalToWorld() const;
    /// World-to-local matrix.
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    /// A local point in world space.
    Vec2 TransformPoint(Vec2 p) const { return LocalToWorld().Apply(p); }
    /// A world point in local space.
    Vec2 InverseTransformPoint(Vec2 p) const { return WorldToLocal().Apply(p); }
    /// A local direction rotated into world space (no scale).
    Vec2 TransformDirection(Vec2 v) const { return engine::Rotate(v, Rotation()); }
    /// A local vector in world space (rotation and scale).
    Vec2 TransformVector(Vec2 v) const { return LocalToWorld().ApplyVector(v); }
    /// The world direction of local +x.
    Vec2 Right() const { return TransformDirection({1, 0}); }
    /// The world direction of local +y.
    Vec2 Up() const { return TransformDirection({0, 1}); }

    /// The parent transform, or nullptr for a root.
    Transform* Parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Number of direct children.
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// The i-th direct child.
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    /// Direct children in order.
    const std::vector<Transform*>& Children() const { return children_; }
    /// A descendant by a slash-separated path of names ("Body/Head"), or nullptr.
    Transform* Find(std::string_view path) const;
    /// Index among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    /// Moves to index among siblings.
    void SetSiblingIndex(int index);
    /// Moves to the end of the sibling list (drawn last among equals).
    void SetAsLastSibling();
    /// Moves to the start of the sibling list.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// True when this is `other` or below it.
    bool IsChildOf(const Transform* other) const;
    /// The top of this chain.
    Transform* Root();

    /// A stamp that changes whenever this transform or any ancestor's pose or parent changes.
    std::uint64_t WorldStamp() const;

private:
    friend class GameObject;
    friend class World;
    void Touch();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;
};

} // namespace engine
