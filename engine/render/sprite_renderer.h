#pragma once
// Draws a sprite at its object's transform, tinted by `color`. A negative scale on x or y mirrors the
// picture (as do flipX and flipY). Sorting: `sortingLayerName`, then `sortingOrder`, then enabling order.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

#include <array>
#include <memory>

namespace engine::render {

/// The sprite renderer component.
class SpriteRenderer final : public Component, public Drawable {
public:
    /// The picture (none draws nothing).
    std::shared_ptr<Sprite> sprite;
    /// Tint multiplied into the picture.
    Color color = Color::White();
    /// Mirrors horizontally.
    bool flipX = false;
    /// Mirrors vertically.
    bool flipY = false;

    /// The world-space corners of the drawn rectangle (bottom-left, bottom-right, top-right, top-left).
    std::array<Vec2, 4> WorldCorners() const;

    void OnEnable() override { Enlist(); }
    void OnDisable() override { Delist(); }
    void Draw(Renderer& renderer) override;

    static void DescribeFields(FieldList<SpriteRenderer>& f) {
        f("sprite", &SpriteRenderer::sprite)("color", &SpriteRenderer::color)(
            "flipX", &SpriteRenderer::flipX)("flipY", &SpriteRenderer::flipY)(
            "sortingLayerName", &SpriteRenderer::sortingLayerName)("sortingOrder",
                                                                   &SpriteRenderer::sortingOrder);
    }
};

} // namespace engine::render
