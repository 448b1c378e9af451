/*
 * Keeps the changeable pose of one skeleton beside its shared, read-only SkeletonData; bones_ and
 * slots_ match the data's arrays index by index. Callers alter local poses or flips and then call
 * UpdateWorldTransform, as nothing else here but the constructor refreshes the world matrices.
 */
#include "engine/anim/skeleton.h"

#include "engine/core/log.h"

namespace engine::anim {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    if (data_->FindSkin("default")) skin_ = "default";
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& name) {
    if (!data_->FindSkin(name)) {
        Log::Warning("Skeleton ", data_->Path(), ": no skin named \"", name, "\"");
        return false;
    }
    skin_ = name;
    SetSlotsToSetupPose();
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i].x = b.x;
        bones_[i].y = b.y;
        bones_[i].rotation = b.rotation;
        bones_[i].scaleX = b.scaleX;
        bones_[i].scaleY = b.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = data_->slots[i].attachment;
        slots_[i].color = data_->slots[i].color;
    }
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
    int index = data_->FindSlot(slot);
    if (index < 0) {
        Log::Warning("Skeleton ", data_->Path(), ": no slot named \"", slot, "\"");
        return false;
    }
    std::string old = slots_[static_cast<std::size_t>(index)].attachment;
    // CurrentAttachment reads the name from the slot, so the new name is written first and put
    // back if neither the skin nor "default" has it.
    slots_[static_cast<std::size_t>(index)].attachment = attachment;
    if (!attachment.empty() && !CurrentAttachment(index)) {
        slots_[static_cast<std::size_t>(index)].attachment = old;
        Log::Warning("Skeleton ", data_->Path(), ": slot \"", slot, "\" has no attachment \"", attachment,
                     "\"");
        return false;
    }
    return true;
}

const Attachment* Skeleton::CurrentAttachment(int slot) const {
    // `slot` must be a valid index into slots_.
    const std::string& name = slots_[static_cast<std::size_t>(slot)].attachment;
    if (name.empty()) return nullptr;
    // The null pointer stands for "default", so a skin needs to hold only what differs from it.
    for (const std::string* skinName : {&skin_, static_cast<const std::string*>(nullptr)}) {
        const Skin* skin = data_->FindSkin(skinName ? *skinName : std::string("default"));
        if (!skin) continue;
        auto s = skin->attachments.find(slot);
        if (s == skin->attachments.end()) continue;
        auto a = s->second.find(name);
        if (a != s->second.end()) return &a->second;
    }
    return nullptr;
}

void Skeleton::UpdateWorldTransform() {
    Affine2 flip = Affine2::TRS({0, 0}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        int parent = data_->bones[i].parent;
        // Parents must come before their children in the data, since the parent's matrix is read
        // here already updated. Only roots take the flip; children inherit it through the parent.
        b.world = parent >= 0 ? bones_[static_cast<std::size_t>(parent)].world * local : flip * local;
    }
}

} // namespace engine::anim
