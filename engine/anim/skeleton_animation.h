#pragma once
// The components that play a skeleton: SkeletonAnimation in the world (sorted with sprites by sorting
// layer and order) and SkeletonGraphic inside a canvas (drawn in hierarchy order like any Graphic).
// Both advance their AnimationState in Update by game time × timeScale and draw every slot's attachment.
//
//   {"type": "SkeletonAnimation", "skeletonData": "Skeletons/dog", "initialSkin": "corgi",
//    "animationName": "idle_0", "loop": true}

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/core/component.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

#include <memory>
#include <optional>
#include <string>

namespace engine::anim {

/// A skeleton with its animation state, made on first use from a document.
class SkeletonPlayer {
public:
    std::shared_ptr<SkeletonData> skeletonData;
    std::string initialSkin;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    bool flipX = false, flipY = false;

    /// True once a skeleton exists (the document was set and loaded).
    bool Valid() { return Ensure(); }
    /// The posed skeleton (nullptr without a document).
    Skeleton* GetSkeleton() { return Ensure() ? &*skeleton_ : nullptr; }
    /// The animation state (nullptr without a document).
    AnimationState* State() { return Ensure() ? &*state_ : nullptr; }
    /// Sets the skin, resets slots to the setup pose and poses at once; unknown names warn and change
    /// nothing.
    bool SetSkin(const std::string& name);
    /// Plays an animation on track 0 now (replacing); unknown names warn and change nothing.
    std::shared_ptr<TrackEntry> SetAnimation(const std::string& name, bool loop);
    /// Queues an animation on track 0.
    std::shared_ptr<TrackEntry> AddAnimation(const std::string& name, bool loop, float delay = 0);
    /// Advances and poses.
    void Tick(float dt);
    /// Draws every attachment through `toSpace` (skeleton units → the draw space).
    void DrawAll(render::Renderer& renderer, const Affine2& toSpace, render::Space space, float pixelsPerUnit,
                 Color tint);

private:
    bool Ensure();
    std::optional<Skeleton> skeleton_;
    std::optional<AnimationState> state_;
};

/// A skeleton in the world.
class SkeletonAnimation : public Component, public render::Drawable, public SkeletonPlayer {
public:
    void Update() override;
    void Draw(render::Renderer& renderer) override;
    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<SkeletonAnimation>& f);
};

/// A skeleton inside the interface; `unitScale` canvas units per skeleton unit.
class SkeletonGraphic : public ui::Graphic, public SkeletonPlayer {
public:
    float unitScale = 100;
    void Update() override;
    void DrawGraphic(const ui::DrawState& state) override;

    static void DescribeFields(FieldList<SkeletonGraphic>& f);
};

} // namespace engine::anim
