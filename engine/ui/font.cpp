#include "engine/ui/detail/font.h"

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

namespace {

// Every SDL_ttf and fontconfig function used here, by its own name.
#define INK_TTF_FUNCTIONS(X)                                                                                 \
    X(TTF_WasInit)                                                                                           \
    X(TTF_Init) X(TTF_OpenFont) X(TTF_CloseFont) X(TTF_SizeUTF8) X(TTF_FontLineSkip) X(TTF_RenderUTF8_Blended)
#define INK_FONTCONFIG_FUNCTIONS(X)                                                                          \
    X(FcInit)                                                                                                \
    X(FcNameParse)                                                                                           \
    X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFontMatch) X(FcPatternGetString) X(FcPatternDestroy)

struct FontApi {
#define INK_FONT_SLOT(name) decltype(&::name) name = nullptr;
    INK_TTF_FUNCTIONS(INK_FONT_SLOT)
    INK_FONTCONFIG_FUNCTIONS(INK_FONT_SLOT)
#undef INK_FONT_SLOT
};

FontApi g_font; // plain pointers: the font cache closes its fonts after main returns

const std::vector<const char*> kTtf{"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"},
    kFontconfig{"libfontconfig.so.1"};

// The functions, loading both libraries on the first call; nullptr (with one error) when they cannot be.
const FontApi* Api() {
    static const bool ok = [] {
        using engine::SharedLibrary;
        constexpr auto keep = SharedLibrary::Keep::ForProcess;
        static SharedLibrary ttf(kTtf, keep), fontconfig(kFontconfig, keep);
        engine::SymbolBinder bind;
#define INK_FONT_BIND_TTF(name) bind(ttf, g_font.name, #name);
#define INK_FONT_BIND_FONTCONFIG(name) bind(fontconfig, g_font.name, #name);
        INK_TTF_FUNCTIONS(INK_FONT_BIND_TTF)
        INK_FONTCONFIG_FUNCTIONS(INK_FONT_BIND_FONTCONFIG)
#undef INK_FONT_BIND_TTF
#undef INK_FONT_BIND_FONTCONFIG
        if (!bind.Ok()) Log::Error("Text cannot be shown: ", bind.Error());
        return bind.Ok();
    }();
    return ok ? &g_font : nullptr;
}

struct FontCloser {
    void operator()(TTF_Font* font) const { g_font.TTF_CloseFont(font); }
};
struct PatternFree {
    void operator()(FcPattern* p) const { g_font.FcPatternDestroy(p); }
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
    const FontApi* fc = Api();
    if (fc && fc->FcInit()) {
        std::unique_ptr<FcPattern, PatternFree> query(
            fc->FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
        if (query) {
            fc->FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
            fc->FcDefaultSubstitute(query.get());
            FcResult result = FcResultNoMatch;
            std::unique_ptr<FcPattern, PatternFree> match(fc->FcFontMatch(nullptr, query.get(), &result));
            FcChar8* file = nullptr;
            if (match && fc->FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch && file)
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
    const FontApi* ttf = Api();
    if (!ttf) return nullptr;
    if (!ttf->TTF_WasInit() && ttf->TTF_Init() != 0) {
        Log::Error("SDL_ttf could not start: ", TTF_GetError());
        return nullptr;
    }
    auto file = FindFontFile(pattern);
    if (!file) return nullptr;
    TTF_Font* font = ttf->TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) Log::Error("Font ", *file, " could not be opened: ", TTF_GetError());
    auto& slot = fonts[key];
    slot.reset(font);
    return font;
}

float MeasureText(_TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    if (g_font.TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

int LineSkip(_TTF_Font* font) {
    return font ? g_font.TTF_FontLineSkip(font) : 0;
}

SDL_Surface* RenderText(_TTF_Font* font, const char* text, const SDL_Color& color) {
    return font ? g_font.TTF_RenderUTF8_Blended(font, text, color) : nullptr;
}

void PreloadFontLibraries() {
    using engine::SharedLibrary;
    // fontconfig reads its configuration and font cache on its first initialisation, which is safe to
    // run on another thread and does nothing the second time.
    SharedLibrary::Preload({kTtf, kFontconfig}, [] {
        SharedLibrary fontconfig(kFontconfig, SharedLibrary::Keep::ForProcess);
        FcBool (*init)() = nullptr;
        if (fontconfig.Bind(init, "FcInit")) init();
    });
}

void ReleaseFonts() {
    Cache().fonts.clear();
}

} // namespace engine::ui
