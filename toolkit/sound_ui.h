#pragma once
// SoundUI: the interface button sound. Every button of the game calls SoundUI::OnClick_Button() first
// in its click handler. One instance at a time; a second one destroys its own object.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>

namespace toolkit {

/// Holder of the button click sound.
class SoundUI : public engine::Component {
public:
    std::shared_ptr<engine::audio::AudioClip> clipButton;

    /// The live instance, or nullptr.
    static SoundUI* Instance() { return instance.Get(); }
    /// Plays the click on the single-sound channel at volume 1 (when both SoundUI and the manager exist).
    static void OnClick_Button();

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<SoundUI>& f) { f("clipButton", &SoundUI::clipButton); }

private:
    static inline engine::Ref<SoundUI> instance;
};

} // namespace toolkit
