/*
 * Draws a label as one textured quad. DrawGraphic has Lines split the text into measured lines,
 * paints their runs onto an SDL surface, uploads that as a texture and keeps it in cache_ together
 * with the inputs it was made from. Later draws with equal inputs skip straight to placing the
 * quad.
 */
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/font.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine::ui {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace

// The fields before texture are the cache key; DrawGraphic fills them by position, so their order
// must match its initializer.
struct Text::Cached {
    std::string text, font;
    int pixelSize = 0;
    float width = 0;
    Color color;
    bool wrap = false, richText = false;
    float lineSpacing = 1;
    std::shared_ptr<render::Texture> texture;
    Vec2 pixelSize2; // texture size in pixels
};

void Text::PreloadLibraries() {
    PreloadFontLibraries();
}

// Defined here because destroying the unique_ptr needs the complete Cached type, which the header
// only declares.
Text::Text() = default;
Text::~Text() = default;

std::vector<TextLine> Text::Lines(float pixelsPerUnit) const {
    // Must round exactly as DrawGraphic does, or the widths measured here would belong to another
    // font size than the one painted. A size of 40 at scale 1.5 opens the font at 60 pixels.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
    _TTF_Font* f = OpenFont(font, px);
    RectTransform* rt = Rect();
    float maxWidth = wrap && rt ? rt->GetRect().width * pixelsPerUnit : 0;
    return WrapRuns(Runs(), maxWidth, [f](std::string_view s) { return MeasureText(f, s); });
}

void Text::DrawGraphic(const DrawState& state) {
    RectTransform* rt = Rect();
    if (!rt || !state.renderer || text.empty()) return;
    float ppu = state.pixelsPerUnit > 0 ? state.pixelsPerUnit : 1;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    ui::Rect r = rt->GetRect();
    // Tint and state.alpha are not compared because they are applied as vertex colour below, so
    // fading a label doesn't repaint it.
    bool stale = !cache_ || cache_->text != text || cache_->font != font || cache_->pixelSize != px ||
                 cache_->width != r.width || !(cache_->color == color) || cache_->wrap != wrap ||
                 cache_->richText != richText || cache_->lineSpacing != lineSpacing ||
                 (cache_->texture && cache_->texture->Stale());
    if (stale) {
        if (!cache_) cache_ = std::make_unique<Cached>();
        *cache_ = Cached{text, font, px, r.width, color, wrap, richText, lineSpacing, nullptr, {}};
        _TTF_Font* f = OpenFont(font, px);
        // The key is already stored with a null texture, so a failure here is not retried until
        // one of the inputs changes.
        if (!f) return;
        std::vector<TextLine> lines = Lines(ppu);
        int lineHeight = static_cast<int>(std::lround(LineSkip(f) * lineSpacing));
        int width = 1;
        for (const TextLine& line : lines)
            width = std::max(width, static_cast<int>(std::ceil(line.width)));
        // An empty layout still gets a surface of at least one pixel each way.
        int height = std::max(1, lineHeight * static_cast<int>(lines.size()));
        SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        if (!canvas) return;
        SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
        // Relies on the enumerator order, three columns per row: MiddleRight is 5, so column 2 and
        // row 1.
        int align = static_cast<int>(alignment) % 3;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int x = align == 0   ? 0
                    : align == 1 ? (width - static_cast<int>(lines[i].width)) / 2
                                 : width - static_cast<int>(lines[i].width);
            for (const TextRun& run : lines[i].runs) {
                if (run.text.empty()) continue;
                SurfacePtr piece(RenderText(f, run.text.c_str(), ToSdl(run.color)));
                if (!piece) continue;
                // Copies glyph pixels with their alpha as they are; blending would mix the edges
                // with the white background.
                SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
                SDL_Rect at{x, static_cast<int>(i) * lineHeight, piece->w, piece->h};
                SDL_BlitSurface(piece.get(), nullptr, canvas.get(), &at);
                // Advances by the measured width rather than the piece's width, in keeping with
                // how the line was laid out.
                x += static_cast<int>(MeasureText(f, run.text));
            }
        }
        cache_->texture = render::Texture::FromPixels(static_cast<const std::uint8_t*>(canvas->pixels), width,
                                                      height, canvas->pitch);
        cache_->pixelSize2 = {static_cast<float>(width), static_cast<float>(height)};
    }
    if (!cache_->texture) return;
    // The texture is in pixels; the label's rectangle is in canvas units.
    Vec2 size = cache_->pixelSize2 / ppu;
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - size.x) / 2 : r.x + r.width - size.x;
    // The y axis points up here, so the upper row starts at the top edge minus the text height: a
    // height of 100 and text of 40 give r.y + 60.
    float y = row == 0 ? r.y + r.height - size.y : row == 1 ? r.y + (r.height - size.y) / 2 : r.y;
    Affine2 m = GetTransform().LocalToWorld();
    Color c{tint.r, tint.g, tint.b, tint.a * state.alpha};
    // Surface row 0 is the top of the text, so the bottom corners take texture coordinate 1 and
    // the top corners 0.
    render::Vertex v[4] = {{m.Apply({x, y}), c, {0, 1}},
                           {m.Apply({x + size.x, y}), c, {1, 1}},
                           {m.Apply({x + size.x, y + size.y}), c, {1, 0}},
                           {m.Apply({x, y + size.y}), c, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    state.renderer->DrawGeometry(v, indices, cache_->texture.get(), state.space);
}

} // namespace engine::ui
