#pragma once
// Refuse: the answer to a tap the game cannot carry out now, so no tap is ever dead. The tapped element
// shakes (toolkit/shake.h), the denied sound plays in place of the click (SoundUI::OnDenied) and, when a
// reason is given, the scene's one-line message says it (toolkit/notice_line.h).

#include "engine/core/component.h"

#include <string>

namespace toolkit {

/// The line shown when a rewarded video was asked for and none can play.
inline const std::string kNoVideoLine = "No video right now. Try again soon.";

/// Refuses a tap on `tapped` (its RectTransform shakes; may be null), saying `reason` when not empty.
void Refuse(engine::Component* tapped, const std::string& reason = {});

} // namespace toolkit
