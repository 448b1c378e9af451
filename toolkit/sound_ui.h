#pragma once
// SoundUI: the interface button sounds. Every button of the game calls SoundUI::OnClick_Button() first
// in its click handler; a tap the game refuses plays OnDenied() instead (toolkit/refusal.h). One instance
// at a time; a second one destroys its own object.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>

namespace toolkit {

/// Holder of the button click sound.
class SoundUI : public engine::Component {
public:
    std::shared_ptr<engine::audio::AudioClip> clipButton;
    std::shared_ptr<engine::audio::AudioClip> clipDenied;

    /// The live instance, or nullptr.
    static SoundUI* Instance() { return instance.Get(); }
    /// Plays the click on the single-sound channel at volume 1 (when both SoundUI and the manager exist).
    static void OnClick_Button();
    /// Plays the refusal on the single-sound channel, in place of the click (the click when none is set).
    static void OnDenied();

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<SoundUI>& f) {
        f("clipButton", &SoundUI::clipButton)("clipDenied", &SoundUI::clipDenied);
    }

private:
    static inline engine::Ref<SoundUI> instance;
};

} // namespace toolkit
