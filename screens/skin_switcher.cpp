/*
 * Keeps one index into a list of skins and one into a list of animations, and pushes the chosen
 * names to the world skeleton, the portrait and the label. Start fills empty lists from the
 * skeleton's data, finds the entries already in use, wires the buttons and applies the result
 * once. After that each click moves an index and ends in Apply, which redraws the label.
 */
#include "screens/skin_switcher.h"

#include "engine/core/game_object.h"

namespace screens {

using engine::anim::SkeletonAnimation;
using engine::anim::SkeletonPlayer;

namespace {
// Outlives every call, so Skin and AnimationName can return a reference to it when their list is
// empty.
const std::string kNone;
}

void SkinSwitcher::Start() {
    SkeletonAnimation* d = dog.Get();
    if (d && d->skeletonData) {
        if (skins.empty())
            for (const std::string& name : d->skeletonData->SkinNames())
                if (name != "default") skins.push_back(name);
        // Lists authored in the scene win; the skeleton's own names only fill an empty one. This
        // has to come before the searches below, which look through the final lists.
        if (animations.empty()) animations = d->skeletonData->AnimationNames();
        // Starts from the skin the skeleton already wears. A name that is not in the list leaves
        // the index at 0, so Apply then puts on the first skin.
        for (std::size_t i = 0; i < skins.size(); ++i)
            if (skins[i] == d->initialSkin) skin_ = static_cast<int>(i);
        for (std::size_t i = 0; i < animations.size(); ++i)
            if (animations[i] == d->animationName) animation_ = static_cast<int>(i);
    }
    // The listeners hold a Ref and test it on each click, because a button may outlive this
    // component.
    engine::Ref<SkinSwitcher> self(this);
    if (nextSkin)
        nextSkin->onClick.AddListener([self] {
            if (self) self->StepSkin(1);
        });
    if (previousSkin)
        previousSkin->onClick.AddListener([self] {
            if (self) self->StepSkin(-1);
        });
    if (nextAnimation)
        nextAnimation->onClick.AddListener([self] {
            if (self) self->StepAnimation();
        });
    Apply();
}

void SkinSwitcher::StepSkin(int step) {
    if (skins.empty()) return;
    int n = static_cast<int>(skins.size());
    // The remainder of a negative number is negative in C++, hence the added n. With 3 skins,
    // stepping back from 0 gives -1, then 2; stepping on from 2 gives 3, then 0.
    skin_ = ((skin_ + step) % n + n) % n;
    Apply();
}

void SkinSwitcher::StepAnimation() {
    if (animations.empty()) return;
    animation_ = (animation_ + 1) % static_cast<int>(animations.size());
    const std::string& name = animations[static_cast<std::size_t>(animation_)];
    // Both skeletons get the same name, so the portrait stays in step with the world dog; either
    // may be unset.
    for (SkeletonPlayer* p :
         {static_cast<SkeletonPlayer*>(dog.Get()), static_cast<SkeletonPlayer*>(portrait.Get())})
        if (p) p->SetAnimation(name, true);
    Apply();
}

const std::string& SkinSwitcher::Skin() const {
    return skins.empty() ? kNone : skins[static_cast<std::size_t>(skin_)];
}

const std::string& SkinSwitcher::AnimationName() const {
    return animations.empty() ? kNone : animations[static_cast<std::size_t>(animation_)];
}

void SkinSwitcher::Apply() {
    // With no skins listed the skeletons keep what they wear, while the label is still written.
    for (SkeletonPlayer* p :
         {static_cast<SkeletonPlayer*>(dog.Get()), static_cast<SkeletonPlayer*>(portrait.Get())})
        if (p && !Skin().empty()) p->SetSkin(Skin());
    if (engine::ui::Text* t = label.Get())
        t->text = "Skin <color=#FFD54FFF>" + Skin() + "</color>   Animation <color=#80DEEAFF>" +
                  AnimationName() + "</color>";
}

} // namespace screens
