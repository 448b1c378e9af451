/*
 * Works out where a sprite's rectangle lies in the world, and hands the sprite, transform, tint
 * and flips to the renderer to draw.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine::render {

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const {
    if (!sprite) return {};
    Affine2 m = GetTransform().LocalToWorld();
    Vec2 size = sprite->WorldSize();
    // A 200x100 picture at 100 pixels per unit with a centred pivot starts at (-1, -0.5).
    Vec2 o{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
    return {m.Apply(o), m.Apply(o + Vec2{size.x, 0}), m.Apply(o + size), m.Apply(o + Vec2{0, size.y})};
}

void SpriteRenderer::Draw(Renderer& renderer) {
    if (!sprite) return;
    renderer.DrawSprite(*sprite, GetTransform().LocalToWorld(), color, flipX, flipY);
}

} // namespace engine::render
