/*
 * Forwards skin, animation and event handling to a skeleton component obtained through Skeleton(),
 * so calls without a valid skeleton do nothing or return a fallback. The world class searches for
 * its skeleton on first use, while the canvas class searches in Awake. Both hook the state's event
 * callback in Start and pass events to the virtual Event. The two show classes at the end play one
 * clip and queue a looping one behind it.
 */
#include "toolkit/setup_animation.h"

#include "engine/anim/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace RW::Tools {

using engine::anim::SkeletonAnimation;
using engine::anim::SkeletonGraphic;

SkeletonAnimation* SetupAnimation::Skeleton() {
    // The flag is set before the search, so a failed search is not repeated and a skeleton added
    // below the object later is not picked up.
    if (!looked_ && !skeleton_) {
        looked_ = true;
        if (auto* s = GetComponentInChildren<SkeletonAnimation>(true))
            skeleton_ = engine::Ref<SkeletonAnimation>(s);
    }
    SkeletonAnimation* s = skeleton_.Get();
    // Validity is tested on every call, not at lookup, so a skeleton that becomes valid later
    // works without a new search.
    return s && s->Valid() ? s : nullptr;
}

void SetupAnimation::Start() {
    if (SkeletonAnimation* s = Skeleton()) {
        // The callback holds a Ref instead of a raw this, so an event arriving after this
        // component is destroyed finds null and is dropped.
        engine::Ref<SetupAnimation> self(this);
        s->State()->onEvent = [self](engine::anim::TrackEntry& entry, const engine::anim::EventKey& event) {
            if (SetupAnimation* me = self.Get()) me->Event(entry, event);
        };
    }
}

void SetupAnimation::Event(engine::anim::TrackEntry&, const engine::anim::EventKey&) {}

void SetupAnimation::SetFlipX(bool value) {
    if (SkeletonAnimation* s = Skeleton(); s && s->flipX != value) s->flipX = value;
}

void SetupAnimation::SetFlipY(bool value) {
    if (SkeletonAnimation* s = Skeleton(); s && s->flipY != value) s->flipY = value;
}

void SetupAnimation::SetSkin(const std::string& name) {
    if (SkeletonAnimation* s = Skeleton(); s && !name.empty()) s->SetSkin(name);
}

void SetupAnimation::SetAnimation(const std::string& name, bool loop) {
    SetAnimation(name, loop, 1);
}

void SetupAnimation::SetAnimation(const std::string& name, bool loop, float timeScale) {
    SkeletonAnimation* s = Skeleton();
    if (!s || name.empty()) return;
    // Returning here also leaves the running entry's loop flag and time scale alone: asking for
    // the current name with timeScale 2 changes nothing. ResetAnimation has no such check.
    if (auto current = s->State()->Current(0); current && current->Name() == name) return;
    if (auto entry = s->SetAnimation(name, loop)) entry->timeScale = timeScale;
}

void SetupAnimation::ResetAnimation(const std::string& name, bool loop) {
    if (SkeletonAnimation* s = Skeleton(); s && !name.empty()) s->SetAnimation(name, loop);
}

void SetupAnimation::SetTimeScale(float t) {
    if (SkeletonAnimation* s = Skeleton()) s->timeScale = t;
}

float SetupAnimation::GetTimeScale() {
    SkeletonAnimation* s = Skeleton();
    return s ? s->timeScale : -1;
}

void SetupAnimation::SetAttachment(const std::string& slotName, const std::string& attachment) {
    SkeletonAnimation* s = Skeleton();
    if (!s) {
        engine::Log::Info("Skeleton null--");
        return;
    }
    s->GetSkeleton()->SetAttachment(slotName, attachment);
}

void SetupAnimation::AddAnimation(const std::string& name, bool loop, float delay) {
    if (SkeletonAnimation* s = Skeleton(); s && !name.empty()) s->AddAnimation(name, loop, delay);
}

std::string SetupAnimation::CurrentAnimation() {
    SkeletonAnimation* s = Skeleton();
    if (!s) return "";
    auto current = s->State()->Current(0);
    return current ? current->Name() : "";
}

int SetupAnimation::QueuedCount() {
    SkeletonAnimation* s = Skeleton();
    return s ? static_cast<int>(s->State()->QueuedCount(0)) : 0;
}

// Nothing is searched for here, so a call made before Awake gets nullptr.
SkeletonGraphic* SetupAnimationCanvas::Skeleton() {
    SkeletonGraphic* s = skeleton_.Get();
    return s && s->Valid() ? s : nullptr;
}

void SetupAnimationCanvas::Awake() {
    if (auto* s = GetComponentInChildren<SkeletonGraphic>(true)) skeleton_ = engine::Ref<SkeletonGraphic>(s);
}

void SetupAnimationCanvas::Start() {
    InitEvent();
}

void SetupAnimationCanvas::InitEvent() {
    if (SkeletonGraphic* s = Skeleton()) {
        engine::Ref<SetupAnimationCanvas> self(this);
        s->State()->onEvent = [self](engine::anim::TrackEntry& entry, const engine::anim::EventKey& event) {
            if (SetupAnimationCanvas* me = self.Get()) me->Event(entry, event);
        };
    }
}

void SetupAnimationCanvas::SetSkin(const std::string& name) {
    SkeletonGraphic* s = Skeleton();
    if (!s || name.empty()) return;
    // The name is stored only when the skeleton accepts the skin, so a failed request keeps the
    // previous initial skin.
    if (s->SetSkin(name)) s->initialSkin = name;
}

void SetupAnimationCanvas::Event(engine::anim::TrackEntry&, const engine::anim::EventKey&) {}

void SetupAnimationCanvas::AddAnimation(const std::string& name, bool loop, float delay) {
    if (name.empty()) return;
    engine::Log::Info("add anim: ", name);
    if (SkeletonGraphic* s = Skeleton()) s->AddAnimation(name, loop, delay);
}

void SetupAnimationCanvas::SetAnimation(const std::string& name, bool loop) {
    if (name.empty()) return;
    if (SkeletonGraphic* s = Skeleton()) {
        // There is no check for the current name, unlike in SetupAnimation, so repeating a call
        // sets the animation again.
        s->animationName = name;
        s->loop = loop;
        s->SetAnimation(name, loop);
    }
}

void SetupAnimationCanvas::DoResetAnimation(const std::string& name, bool loop) {
    SetAnimation(name, loop);
}

std::string SetupAnimationCanvas::CurrentAnimation() {
    SkeletonGraphic* s = Skeleton();
    if (!s) return "";
    auto current = s->State()->Current(0);
    return current ? current->Name() : "";
}

} // namespace RW::Tools

namespace toolkit {

void AnimationShow::PlayAnim() {
    // An empty start cancels the whole sequence, so end is not queued either; in
    // AnimationShowCanvas an empty animInit still lets animLoop be queued.
    if (start.empty()) return;
    SetAnimation(start, false);
    AddAnimation(end, true, 0);
}

void AnimationShowCanvas::OnEnable() {
    SetAnimation(animInit, false);
    AddAnimation(animLoop, true, 0);
}

} // namespace toolkit
