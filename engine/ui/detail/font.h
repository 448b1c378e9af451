#pragma once
// Fonts: TrueType files found through fontconfig by pattern ("DejaVu Sans:bold") and opened with
// SDL2_ttf at a pixel size. Open fonts are cached for the process; the cache owns every handle.

#include <optional>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace engine::ui {

/// The font file fontconfig picks for a pattern, or nullopt (with an error) when none matches.
std::optional<std::string> FindFontFile(const std::string& pattern);

/// An open font at one pixel size (owned by the cache; valid until ReleaseFonts).
_TTF_Font* OpenFont(const std::string& pattern, int pixelSize);

/// Width in pixels of UTF-8 text in a font (0 without a font).
float MeasureText(_TTF_Font* font, std::string_view text);

/// Closes every cached font (the display's shutdown calls it; later OpenFont calls reopen).
void ReleaseFonts();

} // namespace engine::ui
