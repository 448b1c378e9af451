#pragma once
// DogHome: the home screen's dog, dressed in the equipped skin each time the home screen appears. The
// skin catalogue tells which skin is equipped; without a catalogue (or an equipped skin) the dog wears
// `fallbackSkin`.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "toolkit/setup_animation.h"

#include <string>

namespace screens {

/// The dog of the home screen.
class DogHome : public engine::Component {
public:
    engine::Ref<toolkit::AnimationShowCanvas> dogAnimShow;
    std::string fallbackSkin = "corgi";

    /// Takes the equipped skin and dresses the dog in it.
    void Show();
    /// Sets the skeleton's skin to `skin`.
    void SetSkin();
    /// The skin the dog wears now.
    const std::string& Skin() const { return skin; }

    static void DescribeFields(engine::FieldList<DogHome>& f) {
        f("dogAnimShow", &DogHome::dogAnimShow)("fallbackSkin", &DogHome::fallbackSkin);
    }

private:
    std::string skin;
};

} // namespace screens
