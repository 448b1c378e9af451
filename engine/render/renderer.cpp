/*
 * Turns sprite, rectangle and triangle draws into SDL calls, and keeps the sorted list of things
 * to draw. Positions pass through one matrix, ToTarget, which applies the camera for world space
 * and then flips y for SDL. Sprites try the cheapest route first: an unscaled upright blit, then a
 * rotated blit, then two textured triangles through DrawGeometry. Blend mode and texture tints are
 * SDL state that outlives a call, so each draw puts back what it changed. Drawables enlist in a
 * process-wide list, and SortedDrawables copies it out in back-to-front order.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/detail/native.h"
#include "engine/render/display.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::render {
namespace {

// Clamps before scaling, so colours outside 0..1 cannot wrap around in a byte: 0.5 gives 128, and
// 1.7 gives 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

struct DrawList {
    std::vector<Drawable*> items;
    // Starts at 1 because a Drawable uses sequence 0 to mean it is not in the list.
    std::uint64_t nextSequence = 1;
};
DrawList& List() {
    // Created on first use, so a Drawable may enlist during static initialisation.
    static DrawList list;
    return list;
}

struct LayerState {
    std::vector<std::string> names{"Background", "Default", "Foreground", "Effects", "UI"};
    // Unknown names already reported, so that a misnamed layer logs once and not on every frame.
    std::set<std::string> warned;
};
LayerState& Layers() {
    static LayerState state;
    return state;
}

} // namespace

Renderer* Renderer::Current() {
    Display* display = Display::Current();
    return display && display->Ok() ? display->OpenRenderer() : nullptr;
}

Renderer::Renderer(std::unique_ptr<Native> native, Vec2 screenSize)
    : native_(std::move(native)), screenSize_(screenSize) {}
// Defined here because Native is complete in this file, which the unique_ptr needs to delete it.
Renderer::~Renderer() = default;

Vec2 Renderer::ScreenSize() const {
    return screenSize_;
}

Vec2 Renderer::ScreenToTarget(Vec2 screen) const {
    return {screen.x, screenSize_.y - screen.y};
}

Vec2 Renderer::WorldToTarget(Vec2 world) const {
    if (!camera_) return {};
    return ScreenToTarget(camera_->WorldToScreenMatrix().Apply(world));
}

float Renderer::PixelsPerUnit() const {
    return camera_ ? camera_->PixelsPerUnit() : 0.0f;
}

// Without a camera a world request gets the plain flip, so callers check the camera first. On a
// 960-pixel-high screen, y = 100 maps to 860.
Affine2 Renderer::ToTarget(Space space) const {
    Affine2 flip; // y flips from bottom-left to SDL's top-left origin
    flip.d = -1;
    flip.ty = screenSize_.y;
    return space == Space::World && camera_ ? flip * camera_->WorldToScreenMatrix() : flip;
}

void Renderer::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                            const Texture* texture, Space space) {
    if (vertices.empty()) return;
    if (space == Space::World && !camera_) return;
    SDL_Texture* native = detail::NativeTexture(texture);
    // A texture that was asked for but has no native side skips the draw; going on would fill the
    // shape with plain colour.
    if (texture && !native) return;
    Affine2 toTarget = ToTarget(space);
    // The scratch buffer lives in the native side and is reused from call to call, which saves an
    // allocation per draw.
    native_->scratch.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = toTarget.Apply(v.position);
        native_->scratch[i] =
            SDL_Vertex{{p.x, p.y},
                       {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       {v.uv.x, v.uv.y}};
    }
    // Opaque untextured triangles need no blending; the software renderer then fills them in place
    // instead of through a temporary surface per triangle.
    bool opaque = !native && std::all_of(vertices.begin(), vertices.end(),
                                         [](const Vertex& v) { return v.color.a >= 1; });
    if (opaque) SDL_SetRenderDrawBlendMode(native_->renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(native_->renderer, native, native_->scratch.data(),
                       static_cast<int>(native_->scratch.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    // Blending is the resting state that other draws rely on.
    if (opaque) SDL_SetRenderDrawBlendMode(native_->renderer, SDL_BLENDMODE_BLEND);
}

bool Renderer::BlitUpright(const Sprite& sprite, Vec2 a, Vec2 b, Color color, bool flipX, bool flipY) {
    // a is the picture's bottom-left corner on the target, b its top-right; y grows downwards there.
    bool mirrorX = (a.x > b.x) != flipX, mirrorY = (a.y < b.y) != flipY;
    float w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
    const Texture* texture = sprite.UprightTexture(static_cast<int>(std::lround(w)), mirrorX, mirrorY);
    SDL_Texture* native = detail::NativeTexture(texture);
    if (!native) return false;
    // The texture's height follows from its rounded width, so it can differ slightly from the size
    // asked for. Within 1.5 pixels the texture's own size is used and the blit copies without
    // scaling.
    if (std::fabs(w - texture->Width()) < 1.5f && std::fabs(h - texture->Height()) < 1.5f) {
        w = static_cast<float>(texture->Width());
        h = static_cast<float>(texture->Height());
    }
    // Centred on the requested area and rounded to whole pixels: corners at 10.2 and 110.6 with a
    // 100-pixel texture give x = 10.4, drawn at 10.
    SDL_FRect dst{std::round((a.x + b.x - w) / 2), std::round((a.y + b.y - h) / 2), w, h};
    SDL_SetTextureColorMod(native, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(native, ToByte(color.a));
    SDL_RenderCopyF(native_->renderer, native, nullptr, &dst);
    // The texture is cached and handed out again, so a tint left on it would colour later draws.
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    return true;
}

// Splits the matrix into a size, an angle and an optional mirroring, which is all SDL's rotated
// copy can express. Returns false, having drawn nothing, for skewed sprites and those under a
// pixel in width or height, which DrawSprite then draws as triangles.
bool Renderer::BlitRotated(const Texture& texture, const Affine2& m, Vec2 origin, Vec2 size, Color color,
                           bool flipX, bool flipY) {
    // Texture rows run downwards like the target's, so in texture terms m becomes m · diag(1, -1).
    Vec2 across{m.a, m.b}, down{-m.c, -m.d};
    float w = across.Magnitude() * size.x, h = down.Magnitude() * size.y;
    if (w < 1 || h < 1) return false;
    // The dot product over both lengths is the cosine of the angle between the axes, so about 0.06
    // degrees away from a right angle counts as skew.
    if (std::fabs(Vec2::Dot(across, down)) > 1e-3f * across.Magnitude() * down.Magnitude())
        return false; // skewed
    // With y downwards an unmirrored pair has a positive cross product. A mirrored one is made a
    // pure rotation by reversing its x axis, and the horizontal flip below makes up for that.
    bool mirrored = Vec2::Cross(across, down) < 0;
    if (mirrored) across = -across;
    // SDL turns clockwise for positive angles, as atan2 does when y grows downwards. A sprite
    // turned 90 degrees counter-clockwise in the world has across pointing up the target, giving
    // -90.
    float angle = std::atan2(across.y, across.x) * Mathf::Rad2Deg;
    // SDL rotates about the centre of the destination when no point is given, so the picture's
    // centre is mapped, whatever its pivot.
    Vec2 centre = m.Apply(origin + size * 0.5f);
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    int flip = ((mirrored != flipX) ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_Texture* native = detail::NativeTexture(&texture);
    SDL_SetTextureColorMod(native, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(native, ToByte(color.a));
    SDL_RenderCopyExF(native_->renderer, native, nullptr, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    return true;
}

void Renderer::DrawSprite(const Sprite& sprite, const Affine2& toWorld, Color color, bool flipX, bool flipY) {
    if (!camera_) return;
    Vec2 size = sprite.WorldSize();
    // The pivot is a fraction of the size and lands on the local origin: pivot 0.5 on a width of 2
    // spans -1 to 1.
    Vec2 origin{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    Affine2 m = ToTarget(Space::World) * toWorld;
    // Upright sprites are blitted unscaled from a texture made at their exact size and mirroring: in
    // software that is several times faster than triangles or a scaled, blended blit.
    bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    if (upright && BlitUpright(sprite, m.Apply(origin), m.Apply(origin + size), color, flipX, flipY)) return;
    // The on-screen width, including the object's scale but not its rotation, chooses the raster
    // size.
    float screenWidth = toWorld.ApplyVector({size.x, 0}).Magnitude() * camera_->PixelsPerUnit();
    const Texture* texture = sprite.TextureFor(screenWidth);
    if (!texture) return;
    if (BlitRotated(*texture, m, origin, size, color, flipX, flipY)) return;
    DrawQuad({toWorld.Apply(origin), toWorld.Apply(origin + Vec2{size.x, 0}), toWorld.Apply(origin + size),
              toWorld.Apply(origin + Vec2{0, size.y})},
             color, texture, Space::World, flipX, flipY);
}

void Renderer::DrawSpriteRect(const Sprite& sprite, Vec2 bottomLeft, Vec2 size, Color color) {
    Affine2 m = ToTarget(Space::Screen);
    if (BlitUpright(sprite, m.Apply(bottomLeft), m.Apply(bottomLeft + size), color, false, false)) return;
    const Texture* texture = sprite.TextureFor(size.x);
    if (!texture) return;
    DrawQuad({bottomLeft, bottomLeft + Vec2{size.x, 0}, bottomLeft + size, bottomLeft + Vec2{0, size.y}},
             color, texture, Space::Screen, false, false);
}

void Renderer::DrawQuad(const std::array<Vec2, 4>& corners, Color color, const Texture* texture, Space space,
                        bool flipX, bool flipY) {
    // Corners come in the order bottom-left, bottom-right, top-right, top-left. v runs downwards,
    // so the top corners take v = 0 unless flipped; the two triangles share the diagonal from
    // corner 0 to corner 2.
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float vTop = flipY ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
    const Vertex quad[4] = {{corners[0], color, {u0, vBottom}},
                            {corners[1], color, {u1, vBottom}},
                            {corners[2], color, {u1, vTop}},
                            {corners[3], color, {u0, vTop}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(quad, kQuad, texture, space);
}

void Renderer::FillRect(Vec2 bottomLeft, Vec2 size, Color color, Space space) {
    if (space == Space::World && !camera_) return;
    Affine2 m = ToTarget(space);
    // SDL fills only axis-aligned rectangles, so a rotated view goes through triangles.
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) {
        DrawQuad({bottomLeft, bottomLeft + Vec2{size.x, 0}, bottomLeft + size, bottomLeft + Vec2{0, size.y}},
                 color, nullptr, space, false, false);
        return;
    }
    Vec2 a = m.Apply(bottomLeft), b = m.Apply(bottomLeft + size);
    // The y flip puts the bottom-left corner at the larger y: on a 960-pixel-high screen, y = 100
    // with height 50 gives 860 and 810, so the rectangle starts at 810.
    SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    bool opaque = color.a >= 1;
    if (opaque) SDL_SetRenderDrawBlendMode(native_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(native_->renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_RenderFillRectF(native_->renderer, &rect);
    if (opaque) SDL_SetRenderDrawBlendMode(native_->renderer, SDL_BLENDMODE_BLEND);
}

void Renderer::SetClip(Vec2 bottomLeft, Vec2 size) {
    // SDL wants the top edge, which is the screen height less the bottom edge and the height.
    SDL_Rect rect{static_cast<int>(std::floor(bottomLeft.x)),
                  static_cast<int>(std::floor(screenSize_.y - bottomLeft.y - size.y)),
                  static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
    SDL_RenderSetClipRect(native_->renderer, &rect);
}

void Renderer::ClearClip() {
    SDL_RenderSetClipRect(native_->renderer, nullptr);
}

Drawable::~Drawable() {
    // The list holds plain pointers, so a destroyed Drawable must not remain in it.
    Delist();
}

void Drawable::Enlist() {
    if (sequence_ != 0) return;
    DrawList& list = List();
    // Re-enabling takes a fresh number, which moves the item in front of its equals.
    sequence_ = list.nextSequence++;
    list.items.push_back(this);
}

void Drawable::Delist() {
    if (sequence_ == 0) return;
    auto& items = List().items;
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
    sequence_ = 0;
}

// Returns a copy, so items may enlist or delist while the caller walks it. The pointers are
// borrowed and hold only while the drawables live.
std::vector<Drawable*> SortedDrawables() {
    // Keys are gathered once per item, because finding a layer compares strings and would be
    // repeated for every comparison of the sort.
    struct Keyed {
        int layer, order;
        std::uint64_t sequence;
        Drawable* item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(List().items.size());
    for (Drawable* d : List().items)
        keyed.push_back({SortingLayers::IndexOf(d->sortingLayerName), d->sortingOrder, d->Sequence(), d});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Sequence numbers are unique, so no two items compare equal and a sort that is not stable
        // still gives a repeatable order.
        return a.sequence < b.sequence;
    });
    std::vector<Drawable*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.push_back(k.item);
    return out;
}

namespace SortingLayers {

void SetNames(std::vector<std::string> names) {
    // IndexOf falls back to "Default", so the name has to exist. When absent it goes to the very
    // back: A, B becomes Default, A, B.
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers().names = std::move(names);
    // A name may be unknown in the new list too, so it is allowed its warning again.
    Layers().warned.clear();
}

const std::vector<std::string>& Names() {
    return Layers().names;
}

int IndexOf(const std::string& name) {
    const auto& names = Layers().names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    if (Layers().warned.insert(name).second)
        Log::Warning("render: unknown sorting layer \"", name, "\"; drawing it with \"Default\"");
    // Recurses once at most, since the list contains "Default" from the start and SetNames keeps
    // it there.
    return IndexOf("Default");
}

} // namespace SortingLayers
} // namespace engine::render
