#pragma once
// SkinSwitcher: the control of the dog showcase (the "DogShowcase" scene; `--scene DogShowcase`). Its
// buttons step the skin and the animation of a world skeleton (and of an optional interface portrait); a
// label shows the current names.

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace screens {

/// Steps through skins and animations of a skeleton.
class SkinSwitcher : public engine::Component {
public:
    engine::Ref<engine::anim::SkeletonAnimation> dog;
    engine::Ref<engine::anim::SkeletonGraphic> portrait;
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Button> nextSkin;
    engine::Ref<engine::ui::Button> previousSkin;
    engine::Ref<engine::ui::Button> nextAnimation;
    std::vector<std::string> skins;      // every skin but "default" when empty
    std::vector<std::string> animations; // every animation when empty

    /// Moves `step` skins on (wrapping) and applies the skin.
    void StepSkin(int step);
    /// Plays the next animation of the list.
    void StepAnimation();
    /// The current skin's name.
    const std::string& Skin() const;
    /// The current animation's name.
    const std::string& AnimationName() const;

    void Start() override;

    static void DescribeFields(engine::FieldList<SkinSwitcher>& f) {
        f("dog", &SkinSwitcher::dog)("portrait", &SkinSwitcher::portrait)("label", &SkinSwitcher::label)(
            "nextSkin", &SkinSwitcher::nextSkin)("previousSkin", &SkinSwitcher::previousSkin)(
            "nextAnimation", &SkinSwitcher::nextAnimation)("skins", &SkinSwitcher::skins)(
            "animations", &SkinSwitcher::animations);
    }

private:
    void Apply();
    int skin_ = 0, animation_ = 0;
};

} // namespace screens
