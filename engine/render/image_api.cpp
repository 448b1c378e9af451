/*
 * Binds SDL_image's load and PNG-save functions at run time and hands out one shared table, or
 * null unless both are found.
 */
#include "engine/render/detail/image_api.h"

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

namespace engine::render::detail {
namespace {

ImageApi g_image; // plain pointers: usable until the process ends

bool Load() {
    using engine::SharedLibrary;
    static SharedLibrary library({"libSDL2_image-2.0.so.0", "libSDL2_image.so"},
                                 SharedLibrary::Keep::ForProcess);
    bool ok = library.Bind(g_image.Load, "IMG_Load") && library.Bind(g_image.SavePNG_RW, "IMG_SavePNG_RW");
    if (!ok) Log::Error("render: bitmap pictures and screenshots are off: ", library.Error());
    return ok;
}

} // namespace

const ImageApi* LoadImageLibrary() {
    // Static initialisation runs once, even with concurrent first callers, so a failed load is
    // remembered and not tried again.
    static const bool ok = Load();
    return ok ? &g_image : nullptr;
}

} // namespace engine::render::detail
