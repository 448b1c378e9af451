#pragma once
// An orthographic 2D camera. `orthographicSize` is half the visible height in world units; the visible
// width follows from the screen's aspect (width ÷ height). The camera looks at its transform's position
// (rotation about z is honoured). Screen points are pixels of the logical screen, origin bottom-left;
// viewport points run from (0, 0) bottom-left to (1, 1) top-right. z passes through: a screen point's z is
// the distance in front of the camera.
//
// Camera::Main() is the first active camera whose object is tagged "MainCamera", or failing that the first
// active camera; one main camera per scene is the rule.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::render {

/// The camera component.
class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5;
    /// Colour the frame is cleared to.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The main camera (the first enabled one tagged MainCamera, else the first enabled one), or nullptr.
    static Camera* Main();

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Width ÷ height of the screen it renders to.
    float Aspect() const;
    /// Logical screen width in pixels.
    float PixelWidth() const;
    /// Logical screen height in pixels.
    float PixelHeight() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const { return PixelHeight() / (2 * orthographicSize); }

    /// A screen point (pixels, bottom-left origin; z = distance from the camera) in world space.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// A world point in screen pixels (z = distance in front of the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// A world point in viewport coordinates (0..1 across the screen; z = distance in front).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// A viewport point in world space.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// The matrix from world units to screen pixels (bottom-left origin).
    Affine2 WorldToScreenMatrix() const;

    static void DescribeFields(FieldList<Camera>& f) {
        f("orthographicSize", &Camera::orthographicSize)("backgroundColor", &Camera::backgroundColor);
    }
};

} // namespace engine::render
