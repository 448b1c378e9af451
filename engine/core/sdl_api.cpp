/*
 * Defines the SDL functions the engine calls, each forwarding through a table of pointers looked
 * up at run time. One macro list drives both the binding of the table and the forwarding
 * definitions, so the two stay in step. The first call marked Open loads the library and fills the
 * table; calls marked IfOpen use it only once that has succeeded.
 */
#include "engine/core/detail/sdl_api.h"
#include "engine/core/log.h"
#include "engine/core/sdl_library.h"
#include "engine/core/shared_library.h"

#include <link.h>

#include <atomic>
#include <string>
#include <string_view>

namespace engine {
namespace detail {
namespace {

SdlApi g_sdl; // plain pointers: usable until the process ends
// Stays null until the whole table is bound. The release store pairs with the acquire load in
// OpenedSdl, so a thread that sees the pointer also sees the filled table.
std::atomic<const SdlApi*> g_opened{nullptr};
std::string g_error = "SDL is not available";

const SdlApi* Open() {
    static SharedLibrary library({"libSDL2-2.0.so.0", "libSDL2.so"}, SharedLibrary::Keep::ForProcess);
    SymbolBinder bind;
#define INK_SDL_BIND(when, result, name, parameters, arguments, fallback) bind(library, g_sdl.name, #name);
    // The binder stops at its first failure, so a single missing symbol leaves the whole table
    // unused.
    INK_SDL_ENTRY_POINTS(INK_SDL_BIND)
#undef INK_SDL_BIND
    if (!library.Ok() || !bind.Ok()) {
        g_error = "SDL is not available: " + (library.Ok() ? bind.Error() : library.Error());
        Log::Error("engine: windows, drawing, sound and input are off: ", g_error);
        return nullptr;
    }
    g_opened.store(&g_sdl, std::memory_order_release);
    return &g_sdl;
}

const char* NotOpenError() {
    return g_error.c_str();
}

} // namespace

const SdlApi* OpenSdl() {
    // The static runs Open once, even with concurrent first calls, and keeps a null result too: a
    // failure is logged once and never retried.
    static const SdlApi* const api = Open();
    return api;
}

const SdlApi* OpenedSdl() {
    return g_opened.load(std::memory_order_acquire);
}

} // namespace detail

bool SdlInProcess() {
    if (detail::OpenedSdl()) return true;
    // The loader's own list of mapped objects: asking dlopen, even without loading, would show up in its
    // trace as an opening.
    auto isSdl = [](dl_phdr_info* info, std::size_t, void*) -> int {
        const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        const std::string_view file =
            path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
        // "/usr/lib/libSDL2-2.0.so.0" is cut to its file name and matches by prefix. Returning 1
        // ends the walk and becomes the result of dl_iterate_phdr.
        return file.starts_with("libSDL2-2.0.so") || file == "libSDL2.so" ? 1 : 0;
    };
    return dl_iterate_phdr(isSdl, nullptr) != 0;
}

} // namespace engine

// The engine's SDL calls land here and go on to the library through the table.
#define INK_SDL_TABLE_Open engine::detail::OpenSdl()
#define INK_SDL_TABLE_IfOpen engine::detail::OpenedSdl()
// Pastes the entry's "when" onto INK_SDL_TABLE_ to pick the accessor; the using declaration lets a
// fallback name NotOpenError unqualified.
#define INK_SDL_FORWARD(when, result, name, parameters, arguments, fallback)                                 \
    extern "C" result name parameters {                                                                      \
        using engine::detail::NotOpenError;                                                                  \
        const engine::detail::SdlApi* sdl = INK_SDL_TABLE_##when;                                            \
        if (!sdl) return fallback;                                                                           \
        return sdl->name arguments;                                                                          \
    }
INK_SDL_ENTRY_POINTS(INK_SDL_FORWARD)
#undef INK_SDL_FORWARD
