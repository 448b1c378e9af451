#include "engine/ui/detail/font.h"

#include "engine/core/file_replace.h"
#include "engine/core/log.h"
#include "engine/core/shared_library.h"
#include "engine/render/raster_cache.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <fstream>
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

// One pointer per listed function, with its type taken from the library's header. decltype doesn't
// evaluate the name, so nothing here links against the libraries. The same lists drive the binding
// in Api, so a new function is added to its list alone.
struct FontApi {
#define INK_FONT_SLOT(name) decltype(&::name) name = nullptr;
    INK_TTF_FUNCTIONS(INK_FONT_SLOT)
    INK_FONTCONFIG_FUNCTIONS(INK_FONT_SLOT)
#undef INK_FONT_SLOT
};

FontApi g_font; // plain pointers: the font cache closes its fonts after main returns

const std::vector<const char*> kTtf{"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"},
    kFontconfig{"libfontconfig.so.1"};

// SDL_ttf's functions, loading it on the first call; false (with one error) when it cannot be.
bool LoadTtf() {
    static const bool ok = [] {
        static engine::SharedLibrary ttf(kTtf, engine::SharedLibrary::Keep::ForProcess);
        engine::SymbolBinder bind;
#define INK_FONT_BIND_TTF(name) bind(ttf, g_font.name, #name);
        INK_TTF_FUNCTIONS(INK_FONT_BIND_TTF)
#undef INK_FONT_BIND_TTF
        if (!bind.Ok()) Log::Error("Text cannot be shown: ", bind.Error());
        return bind.Ok();
    }();
    return ok;
}

// fontconfig's functions, loading it on the first call (only a pattern the memo lacks needs it).
bool LoadFontconfig() {
    static const bool ok = [] {
        static engine::SharedLibrary fontconfig(kFontconfig, engine::SharedLibrary::Keep::ForProcess);
        engine::SymbolBinder bind;
#define INK_FONT_BIND_FONTCONFIG(name) bind(fontconfig, g_font.name, #name);
        INK_FONTCONFIG_FUNCTIONS(INK_FONT_BIND_FONTCONFIG)
#undef INK_FONT_BIND_FONTCONFIG
        if (!bind.Ok()) Log::Error("Fonts cannot be found: ", bind.Error());
        return bind.Ok();
    }();
    return ok;
}

// The font files earlier starts found for each pattern, one "pattern<TAB>file" a line, kept beside the
// rasterised pictures: fontconfig's configuration and cache cost a start milliseconds and a megabyte,
// for an answer that changes only when fonts are installed or removed. A remembered file that is gone
// is looked up again.
std::filesystem::path MemoFile() {
    const std::filesystem::path& directory = render::RasterCacheDirectory();
    return directory.empty() ? std::filesystem::path{} : directory / "font-files.txt";
}

std::map<std::string, std::string> ReadMemo() {
    std::map<std::string, std::string> memo;
    const std::filesystem::path file = MemoFile();
    if (file.empty()) return memo;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (const std::size_t tab = line.find('\t');
            tab != std::string::npos && tab > 0 && tab + 1 < line.size())
            memo[line.substr(0, tab)] = line.substr(tab + 1);
    return memo;
}

void WriteMemo(const std::map<std::string, std::string>& memo) {
    const std::filesystem::path file = MemoFile();
    if (file.empty()) return;
    std::string text;
    for (const auto& [pattern, path] : memo)
        if (pattern.find_first_of("\t\n") == std::string::npos && path.find('\n') == std::string::npos)
            text += pattern + "\t" + path + "\n";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!ReplaceFile(file, text, error)) Log::Warning("fonts: cannot remember the font files: ", error);
}

struct FontCloser {
    void operator()(TTF_Font* font) const { g_font.TTF_CloseFont(font); }
};
struct PatternFree {
    void operator()(FcPattern* p) const { g_font.FcPatternDestroy(p); }
};

struct FontCache {
    std::map<std::string, std::optional<std::string>> files;
    std::map<std::string, std::string> memo; // of earlier starts, and this one's finds
    bool memoRead = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

} // namespace

std::optional<std::string> FindFontFile(const std::string& pattern) {
    FontCache& cache = Cache();
    if (auto it = cache.files.find(pattern); it != cache.files.end()) return it->second;
    if (!std::exchange(cache.memoRead, true)) cache.memo = ReadMemo();
    std::optional<std::string> found;
    if (auto it = cache.memo.find(pattern); it != cache.memo.end()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(it->second, ec)) found = it->second;
    }
    if (!found && LoadFontconfig() && g_font.FcInit()) {
        std::unique_ptr<FcPattern, PatternFree> query(
            g_font.FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
        if (query) {
            g_font.FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
            g_font.FcDefaultSubstitute(query.get());
            FcResult result = FcResultNoMatch;
            std::unique_ptr<FcPattern, PatternFree> match(g_font.FcFontMatch(nullptr, query.get(), &result));
            FcChar8* file = nullptr;
            if (match && g_font.FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
        }
        if (found) {
            cache.memo[pattern] = *found;
            WriteMemo(cache.memo);
        }
    }
    if (!found) Log::Error("No font file matches \"", pattern, "\"");
    cache.files[pattern] = found;
    return found;
}

_TTF_Font* OpenFont(const std::string& pattern, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    auto& fonts = Cache().fonts;
    auto key = std::make_pair(pattern, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (!LoadTtf()) return nullptr;
    const FontApi* ttf = &g_font;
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
    // A string_view need not end in a zero byte, which SDL_ttf expects, so the text is copied
    // first.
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
    // Patterns an earlier start looked up need no fontconfig at all.
    if (!ReadMemo().empty()) return SharedLibrary::Preload({kTtf});
    SharedLibrary::Preload({kTtf, kFontconfig}, [] {
        SharedLibrary fontconfig(kFontconfig, SharedLibrary::Keep::ForProcess);
        FcBool (*init)() = nullptr;
        if (fontconfig.Bind(init, "FcInit")) init();
    });
}

void ReleaseFonts() {
    // Handles given out earlier are dangling after this. The file paths stay, so reopening a font
    // skips the fontconfig search.
    Cache().fonts.clear();
}

} // namespace engine::ui
