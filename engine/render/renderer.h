#pragma once
// The drawing facade every module that puts pixels on screen goes through (sprites, lines, particles,
// the interface, skeletons). Two coordinate spaces:
//   - Space::World: world units, seen through the main camera;
//   - Space::Screen: pixels of the 540×960 logical screen, origin at the bottom-left corner, y up.
// Each frame the display collects every enabled Drawable, sorts them by sorting layer, then sorting order,
// then the order in which they were enabled (stable), and calls Draw on each with the frame's Renderer.

#include "engine/core/math.h"
#include "engine/core/transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

class Camera;
class Sprite;
class Texture;

/// Which coordinates vertices are given in.
enum class Space { World, Screen };

/// One vertex of a triangle list: position (in the call's space), colour, texture coordinate (0..1, v down).
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

/// Draws into the current frame. Obtained from Renderer::Current() while a display exists.
class Renderer {
public:
    /// The renderer of the current display, or nullptr when there is none (headless tests without a display).
    /// Headless, the first call opens the off-screen surface: only drawing and uploading pictures call it.
    static Renderer* Current();

    /// Width and height of the logical screen in pixels (540×960).
    Vec2 ScreenSize() const;
    /// The camera world-space draws are seen through this frame (nullptr: world draws are skipped).
    const Camera* ViewCamera() const { return camera_; }
    /// Sets the camera for world-space draws (the display sets the main camera each frame).
    void SetViewCamera(const Camera* camera) { camera_ = camera; }

    /// Draws an indexed triangle list, optionally textured; indices empty means vertices are a triangle list.
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture,
                      Space space);
    /// Draws a sprite: its rectangle (pivot at the origin, world units) mapped by `toWorld`, tinted.
    void DrawSprite(const Sprite& sprite, const Affine2& toWorld, Color color, bool flipX = false,
                    bool flipY = false);
    /// Draws a sprite into a screen rectangle (x, y bottom-left corner; pixels), tinted.
    void DrawSpriteRect(const Sprite& sprite, Vec2 bottomLeft, Vec2 size, Color color);
    /// Fills an axis-aligned rectangle (bottom-left corner and size in the given space).
    void FillRect(Vec2 bottomLeft, Vec2 size, Color color, Space space);
    /// Clips screen-space and world-space draws to a screen rectangle until ClearClip.
    void SetClip(Vec2 bottomLeft, Vec2 size);
    /// Removes the clip rectangle.
    void ClearClip();

    /// A world point in the target's pixel coordinates (top-left origin) for the current camera.
    Vec2 WorldToTarget(Vec2 world) const;
    /// A logical-screen point (bottom-left origin) in the target's pixel coordinates.
    Vec2 ScreenToTarget(Vec2 screen) const;
    /// Screen pixels per world unit for the current camera (0 without one).
    float PixelsPerUnit() const;

    struct Native; // the SDL side, known only inside engine/render
    /// Makes a facade over a native renderer with a logical size (the display does this).
    Renderer(std::unique_ptr<Native> native, Vec2 screenSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    /// The native side (for the render module's own sources).
    Native& GetNative() const { return *native_; }

private:
    Affine2 ToTarget(Space space) const;
    bool BlitUpright(const Sprite& sprite, Vec2 a, Vec2 b, Color color, bool flipX, bool flipY);
    bool BlitRotated(const Texture& texture, const Affine2& m, Vec2 origin, Vec2 size, Color color,
                     bool flipX, bool flipY);
    void DrawQuad(const std::array<Vec2, 4>& corners, Color color, const Texture* texture, Space space,
                  bool flipX, bool flipY);

    std::unique_ptr<Native> native_;
    Vec2 screenSize_;
    const Camera* camera_ = nullptr;
};

/// Something the display draws in sorted order. Components that draw derive from it (alongside
/// engine::Component) and call Enlist() in OnEnable and Delist() in OnDisable.
class Drawable {
public:
    virtual ~Drawable();
    /// Draws itself.
    virtual void Draw(Renderer& renderer) = 0;

    /// Name of the sorting layer ("Default" unless set; see SortingLayers).
    std::string sortingLayerName = "Default";
    /// Order within the layer; higher draws later (on top).
    int sortingOrder = 0;

    /// Joins the draw list (idempotent); the enabling order breaks ties between equal layer and order.
    void Enlist();
    /// Leaves the draw list (idempotent).
    void Delist();
    /// True while in the draw list.
    bool Enlisted() const { return sequence_ != 0; }
    /// The enabling sequence number (0 when not enlisted).
    std::uint64_t Sequence() const { return sequence_; }

private:
    std::uint64_t sequence_ = 0;
};

/// The draw list, sorted by sorting layer, sorting order and enabling sequence.
std::vector<Drawable*> SortedDrawables();

namespace SortingLayers {
/// Replaces the sorting layer names, back to front (default: Background, Default, Foreground, Effects, UI).
void SetNames(std::vector<std::string> names);
/// The sorting layer names, back to front.
const std::vector<std::string>& Names();
/// The position of a layer name back to front; unknown names count as "Default" (with one warning each).
int IndexOf(const std::string& name);
} // namespace SortingLayers

} // namespace engine::render
