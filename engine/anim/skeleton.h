#pragma once
// Skeleton: one posed instance of a SkeletonData — bone transforms, slot attachments and colours, the
// current skin and flips. AnimationState poses it; the components draw it.

#include "engine/anim/skeleton_data.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::anim {

/// A bone's current local pose and computed world matrix (skeleton space).
struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2 world;
};

/// A slot's current attachment and colour.
struct Slot {
    std::string attachment;
    Color color;
};

/// A posed skeleton.
class Skeleton {
public:
    /// A skeleton in the setup pose, wearing the "default" skin when the document has one.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    /// The document it was made from.
    const SkeletonData& Data() const { return *data_; }
    /// Current bones, in document order.
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    /// Current slots, in draw order.
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }

    /// Sets the skin by name and puts the slots back to the setup pose; an unknown name logs a warning
    /// and changes nothing (false).
    bool SetSkin(const std::string& name);
    /// The current skin's name ("default" at first when the document has one).
    const std::string& SkinName() const { return skin_; }
    /// Bones and slots back to the setup pose.
    void SetToSetupPose();
    /// Bones back to the setup pose.
    void SetBonesToSetupPose();
    /// Slots back to the setup attachments and colours.
    void SetSlotsToSetupPose();
    /// Shows an attachment on a slot by names ("" hides); false (with a warning) for unknown names.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    /// The attachment a slot shows now, looked up in the skin and then "default"; nullptr for none.
    const Attachment* CurrentAttachment(int slot) const;
    /// Mirrors the skeleton left-right.
    bool flipX = false;
    /// Mirrors the skeleton upside down.
    bool flipY = false;
    /// Computes every bone's world matrix from the local poses (and flips).
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::string skin_;
};

} // namespace engine::anim
