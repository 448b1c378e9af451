#pragma once
// IgnoreCollider: once its stroke is finished, the first touch of a collider whose object carries one
// of `tagsIgnoreCollider` makes the physics world ignore that pair from then on (the first contact itself
// is not undone).

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

#include <string>
#include <vector>

namespace JX_PhysicsDraw2D {

/// Ignores collisions with tagged objects after play starts.
class IgnoreCollider : public engine::Component {
public:
    std::vector<std::string> tagsIgnoreCollider;

    /// Arms the component.
    void OnPlay() { isIgnore = true; }
    /// True once armed.
    bool IsIgnore() const { return isIgnore; }
    /// Ignores `collider` from now on when armed and its object's tag is listed.
    void SetIgnoreCollider(engine::physics::Collider2D* collider);
    /// True when `tag` is listed (exact comparison).
    bool CheckTag(const std::string& tag) const;
    /// The object's collider (looked up on first use).
    engine::physics::Collider2D* MyCollider();

    void OnEnable() override { isIgnore = false; }
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;

    static void DescribeFields(engine::FieldList<IgnoreCollider>& f) {
        f("tagsIgnoreCollider", &IgnoreCollider::tagsIgnoreCollider);
    }

private:
    bool isIgnore = false;
    engine::Ref<engine::physics::Collider2D> myCollider;
};

} // namespace JX_PhysicsDraw2D
