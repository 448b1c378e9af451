#pragma once
// The tap on a button that asks for a rewarded video (hint, skip, a skin behind a video). When a video
// can play it is a plain click; when none can, the tap is refused at once (the button shakes, the denied
// sound, "No video right now. Try again soon.") rather than met with silence, since a request that is
// not ready is never answered. The caller makes its request either way, so the advertisement layer
// still logs it.

namespace engine {
class Component;
}

namespace game::progression {

/// Sounds the tap on `button` (may be null): the click, or the refusal when no rewarded video is ready.
void ClickForVideo(engine::Component* button);

} // namespace game::progression
