/*
 * Converts points between world, screen and viewport space, and keeps a list of enabled cameras
 * from which the main one is chosen. All conversions go through WorldToScreenMatrix or its
 * inverse, so a change there affects each of them. Cameras add themselves when enabled and leave
 * when disabled or destroyed, so the list holds no dangling pointers.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

#include <algorithm>
#include <vector>

namespace engine::render {

namespace {

// Enabled cameras in the order they were enabled. Main() is asked several times a frame; scanning every
// component of the world for cameras cost more than a swarm of bees.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::~Camera() {
    std::erase(EnabledCameras(), this);
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // The search keeps a camera from being listed twice if it is enabled again.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Camera* Camera::Main() {
    if (!World::Exists()) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : EnabledCameras()) {
        if (!camera->IsAlive() || !camera->IsActiveAndEnabled()) continue;
        if (camera->GetGameObject()->CompareTag("MainCamera")) return camera;
        // Remembered as the fallback while the search for a tagged camera goes on.
        if (!first) first = camera;
    }
    return first;
}

float Camera::PixelWidth() const {
    return static_cast<float>(Screen::Width());
}

float Camera::PixelHeight() const {
    return static_cast<float>(Screen::Height());
}

float Camera::Aspect() const {
    return PixelWidth() / PixelHeight();
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Transform& t = GetTransform();
    // The object's own scale is left out, so scaling it doesn't zoom the view.
    Affine2 view = Affine2::TRS(t.Position(), t.Rotation(), {1, 1}).Inverse();
    float ppu = PixelsPerUnit();
    // With a height of 1080 and orthographicSize 5, a unit is 108 pixels, so a point one unit
    // right of an unrotated camera lands 108 pixels right of centre.
    return Affine2::TRS({PixelWidth() / 2, PixelHeight() / 2}, 0, {ppu, ppu}) * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = WorldToScreenMatrix().Apply(world);
    return {p.x, p.y, world.z - GetTransform().Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 p = WorldToScreenMatrix().Inverse().Apply(screen);
    return {p.x, p.y, screen.z + GetTransform().Position().z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x / PixelWidth(), s.y / PixelHeight(), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z});
}

} // namespace engine::render
