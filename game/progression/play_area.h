#pragma once
// How a level is framed on the portrait screen. A level is authored for a play area that reaches
// `cameraSize` world units above and below y = 0; an advertisement banner covers the foot of the screen
// (`bannerHeight` of the 1920-unit reference screen, assets/Settings/AdNetwork.json). The camera is always
// zoomed out and moved down so that the play area ends on the banner's top edge, whether a banner shows or
// not: play is the same on- and offline, and nothing a level needs hides behind the banner.
//
//   orthographicSize = c / (1 - f)      centre y = -c f / (1 - f)      (c = cameraSize, f = banner fraction)
//
// With c = 8 and f = 1/16 the screen spans y in [-9.067, 8], the banner covers y < -8, and at the 9:16
// reference shape the screen spans x in [-4.8, 4.8]. A wider or narrower window keeps the height and
// shows more or less at the sides. The game's level controller, the level list's thumbnail and the level
// checker all frame levels through FramePlayArea.

#include "engine/core/math.h"

namespace engine::render {
class Camera;
}

namespace game::progression {

/// The 9:16 shape the levels are authored for (width ÷ height).
inline constexpr float kReferenceAspect = 9.0f / 16.0f;
/// The reference screen's height, in the units `bannerHeight` is given in.
inline constexpr float kReferenceScreenHeight = 1920;

/// Where the camera stands and what it shows, in world units.
struct PlayFraming {
    float orthographicSize = 8; // half the visible height
    float centerY = 0;          // the camera's height
    float bottom = -8;          // the screen's lower edge (behind the banner)
    float playBottom = -8;      // the banner's top edge: the foot of the play area
    float top = 8;              // the screen's upper edge
};

/// The fraction of the screen's height the banner covers: Settings/AdNetwork's `bannerHeight` (120 when
/// the document or the field is missing) over the 1920-unit reference height, clamped to [0, 0.5].
float BannerFraction();

/// The framing of a play area `cameraSize` above and below y = 0 that ends above a banner covering
/// `bannerFraction` of the screen's height.
PlayFraming FramePlayArea(float cameraSize, float bannerFraction);

/// FramePlayArea with the game's banner fraction.
PlayFraming FramePlayArea(float cameraSize);

/// Half the visible width of a framing on a screen of `aspect` (width ÷ height).
float HalfWidth(const PlayFraming& framing, float aspect = kReferenceAspect);

/// Puts `camera` where `framing` says: its size and its height (x and z kept).
void ApplyFraming(engine::render::Camera& camera, const PlayFraming& framing);

/// The lower and upper corners of what `camera` shows, measured from the camera itself.
engine::Vec2 VisibleMin(const engine::render::Camera& camera);
/// The upper corner of what `camera` shows.
engine::Vec2 VisibleMax(const engine::render::Camera& camera);

/// The foot of the play area as `camera` shows it: its lower edge raised by the banner's share.
float PlayAreaBottom(const engine::render::Camera& camera);

} // namespace game::progression
