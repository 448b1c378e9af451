/*
 * Turns the configured banner height into a camera framing and reads visible bounds back from a
 * live camera. BannerFraction feeds FramePlayArea, ApplyFraming writes the result to a camera, and
 * PlayAreaBottom combines the camera's bounds with the banner fraction again.
 */
#include "game/progression/play_area.h"

#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace game::progression {
namespace {

// The banner height the checker and the game assume when the settings say nothing.
constexpr float kDefaultBannerHeight = 120;

} // namespace

float BannerFraction() {
    float height = kDefaultBannerHeight;
    if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(
            engine::Resources::TryLoad("Settings/AdNetwork", typeid(engine::TextAsset)))) {
        // With exceptions switched off, malformed text gives a discarded value that fails
        // is_object, so the default height stands.
        engine::Json doc = engine::Json::parse(text->text, nullptr, false);
        if (doc.is_object() && doc.contains("bannerHeight") && doc["bannerHeight"].is_number())
            height = doc["bannerHeight"].get<float>();
    }
    // 120 / 1920 gives 0.0625; a negative height gives 0, and 960 or more gives 0.5.
    return std::clamp(height / kReferenceScreenHeight, 0.0f, 0.5f);
}

PlayFraming FramePlayArea(float cameraSize, float bannerFraction) {
    // Keeps the divisor 1 - f at 0.5 or above, so the size at most doubles.
    const float f = std::clamp(bannerFraction, 0.0f, 0.5f);
    PlayFraming out;
    out.orthographicSize = cameraSize / (1 - f);
    // The centre drops by exactly what the size gained, which pins the top edge at cameraSize: for
    // 8 and 1/16, 8.533 - 0.533 = 8.
    out.centerY = -cameraSize * f / (1 - f);
    out.bottom = out.centerY - out.orthographicSize;
    out.playBottom = -cameraSize;
    out.top = out.centerY + out.orthographicSize;
    return out;
}

PlayFraming FramePlayArea(float cameraSize) {
    return FramePlayArea(cameraSize, BannerFraction());
}

float HalfWidth(const PlayFraming& framing, float aspect) {
    return framing.orthographicSize * aspect;
}

void ApplyFraming(engine::render::Camera& camera, const PlayFraming& framing) {
    camera.orthographicSize = framing.orthographicSize;
    const engine::Vec3 at = camera.GetTransform().Position();
    camera.GetTransform().SetPosition({at.x, framing.centerY, at.z});
}

engine::Vec2 VisibleMin(const engine::render::Camera& camera) {
    const engine::Vec3 at = camera.GetTransform().Position();
    return {at.x - camera.orthographicSize * camera.Aspect(), at.y - camera.orthographicSize};
}

engine::Vec2 VisibleMax(const engine::render::Camera& camera) {
    const engine::Vec3 at = camera.GetTransform().Position();
    return {at.x + camera.orthographicSize * camera.Aspect(), at.y + camera.orthographicSize};
}

float PlayAreaBottom(const engine::render::Camera& camera) {
    // The fraction is of the full height, twice the orthographic size: -9.067 + 2 * 8.533 * 0.0625
    // = -8. This matches playBottom only for a camera framed with the same fraction.
    return VisibleMin(camera).y + 2 * camera.orthographicSize * BannerFraction();
}

} // namespace game::progression
