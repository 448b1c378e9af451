#pragma once
// Fonts: TrueType files found through fontconfig by pattern ("DejaVu Sans:bold") and opened with
// SDL2_ttf at a pixel size. Open fonts are cached for the process; the cache owns every handle. SDL_ttf
// is opened with the first font, so a run that shows no text never maps it; the file found for each
// pattern is remembered in the raster cache's directory, so fontconfig is opened only for a pattern no
// earlier start looked up (or whose file has gone).

#include <optional>
#include <string>
#include <string_view>

struct _TTF_Font;
struct SDL_Color;
struct SDL_Surface;

namespace engine::ui {

/// The font file fontconfig picks for a pattern (or picked in an earlier start), or nullopt (with an error)
/// when none matches.
std::optional<std::string> FindFontFile(const std::string& pattern);

/// An open font at one pixel size (owned by the cache; valid until ReleaseFonts).
_TTF_Font* OpenFont(const std::string& pattern, int pixelSize);

/// Width in pixels of UTF-8 text in a font (0 without a font).
float MeasureText(_TTF_Font* font, std::string_view text);

/// The distance between two lines of the font in pixels (0 without a font).
int LineSkip(_TTF_Font* font);

/// UTF-8 text rendered in a font and colour onto a new surface the caller frees; nullptr on failure.
SDL_Surface* RenderText(_TTF_Font* font, const char* text, const SDL_Color& color);

/// Starts mapping both libraries and reading fontconfig's configuration on a worker thread.
void PreloadFontLibraries();

/// Closes every cached font (the display's shutdown calls it; later OpenFont calls reopen).
void ReleaseFonts();

} // namespace engine::ui
