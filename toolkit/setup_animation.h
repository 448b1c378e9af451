#pragma once
// SetupAnimation and SetupAnimationCanvas: the base of every animated character view (dog, fan, spider,
// win banner). They wrap the skeleton on their own object (or the first one below it) and turn every call
// into nothing when the skeleton or the name is missing, so an unrigged template still plays.
//
//   world:      {"type": "DogAnimation", "idles": ["idle_0"], ...} next to a SkeletonAnimation
//   interface:  {"type": "DogAnimationCanvas", ...} next to a SkeletonGraphic

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>

namespace RW::Tools {

/// Drives a skeleton in the world.
class SetupAnimation : public engine::Component {
public:
    /// Subscribes Event to the skeleton's animation events.
    void Start() override;
    /// Heard for every animation event (subclasses react).
    virtual void Event(engine::anim::TrackEntry& entry, const engine::anim::EventKey& event);
    /// Mirrors horizontally (changes only when different).
    virtual void SetFlipX(bool value);
    /// Mirrors vertically (changes only when different).
    virtual void SetFlipY(bool value);
    /// Sets the skin, resets the slots to the setup pose and poses at once.
    virtual void SetSkin(const std::string& name);
    /// Plays `name` on track 0 unless it is already the current animation.
    virtual void SetAnimation(const std::string& name, bool loop);
    /// The same, giving the new entry a time scale.
    virtual void SetAnimation(const std::string& name, bool loop, float timeScale);
    /// Plays `name` on track 0 even when it is current.
    virtual void ResetAnimation(const std::string& name, bool loop);
    /// Sets the skeleton's time scale.
    virtual void SetTimeScale(float t);
    /// The skeleton's time scale, or -1 without a skeleton.
    virtual float GetTimeScale();
    /// Shows `attachment` in `slotName`.
    void SetAttachment(const std::string& slotName, const std::string& attachment);
    /// Queues `name` on track 0 after the current animation.
    void AddAnimation(const std::string& name, bool loop, float delay = 0);
    /// The animation playing on track 0, or "" (tools and tests).
    std::string CurrentAnimation();
    /// The animations queued on track 0 (tools and tests).
    int QueuedCount();

protected:
    /// The skeleton, or nullptr.
    engine::anim::SkeletonAnimation* Skeleton();

private:
    engine::Ref<engine::anim::SkeletonAnimation> skeleton_;
    bool looked_ = false;
};

/// Drives a skeleton drawn inside the interface.
class SetupAnimationCanvas : public engine::Component {
public:
    /// Looks up the skeleton.
    void Awake() override;
    /// Calls InitEvent.
    void Start() override;
    /// Subscribes Event to the skeleton's animation events.
    virtual void InitEvent();
    /// Sets the skin and the setup pose, and remembers it as the initial skin.
    virtual void SetSkin(const std::string& name);
    /// Heard for every animation event (subclasses react).
    virtual void Event(engine::anim::TrackEntry& entry, const engine::anim::EventKey& event);
    /// Queues `name` on track 0 (logs "add anim: " + name).
    virtual void AddAnimation(const std::string& name, bool loop, float delay = 0);
    /// Plays `name` on track 0, always, and remembers it as the starting animation.
    virtual void SetAnimation(const std::string& name, bool loop);
    /// The same, only with a skeleton and a name.
    virtual void DoResetAnimation(const std::string& name, bool loop);
    /// The animation playing on track 0, or "" (tools and tests).
    std::string CurrentAnimation();

protected:
    /// The skeleton, or nullptr.
    engine::anim::SkeletonGraphic* Skeleton();

private:
    engine::Ref<engine::anim::SkeletonGraphic> skeleton_;
};

} // namespace RW::Tools

namespace toolkit {

/// A world skeleton that plays `start` once, then loops `end`.
class AnimationShow : public RW::Tools::SetupAnimation {
public:
    std::string start;
    std::string end;

    /// Plays `start` once (when set), then queues `end` looping.
    void PlayAnim();

    static void DescribeFields(engine::FieldList<AnimationShow>& f) {
        f("start", &AnimationShow::start)("end", &AnimationShow::end);
    }
};

/// An interface skeleton that plays `animInit` once and loops `animLoop` whenever it is enabled.
class AnimationShowCanvas : public RW::Tools::SetupAnimationCanvas {
public:
    std::string animInit;
    std::string animLoop;

    void OnEnable() override;

    static void DescribeFields(engine::FieldList<AnimationShowCanvas>& f) {
        f("animInit", &AnimationShowCanvas::animInit)("animLoop", &AnimationShowCanvas::animLoop);
    }
};

} // namespace toolkit
