#include "engine/ui/detail/font.h"

#include "engine/core/log.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <utility>

namespace engine::ui {

namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

struct FontCache {
    std::map<std::string, std::optional<std::string>> files;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

} // namespace

std::optional<std::string> FindFontFile(const std::string& pattern) {
    auto& files = Cache().files;
    if (auto it = files.find(pattern); it != files.end()) return it->second;
    std::optional<std::string> found;
    if (FcInit()) {
        std::unique_ptr<FcPattern, PatternFree> query(
            FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
        if (query) {
            FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
            FcDefaultSubstitute(query.get());
            FcResult result = FcResultNoMatch;
            std::unique_ptr<FcPattern, PatternFree> match(FcFontMatch(nullptr, query.get(), &result));
            FcChar8* file = nullptr;
            if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
        }
    }
    if (!found) Log::Error("No font file matches \"", pattern, "\"");
    files[pattern] = found;
    return found;
}

_TTF_Font* OpenFont(const std::string& pattern, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    auto& fonts = Cache().fonts;
    auto key = std::make_pair(pattern, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("SDL_ttf could not start: ", TTF_GetError());
        return nullptr;
    }
    auto file = FindFontFile(pattern);
    if (!file) return nullptr;
    TTF_Font* font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) Log::Error("Font ", *file, " could not be opened: ", TTF_GetError());
    auto& slot = fonts[key];
    slot.reset(font);
    return font;
}

float MeasureText(_TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

void ReleaseFonts() {
    Cache().fonts.clear();
}

} // namespace engine::ui
