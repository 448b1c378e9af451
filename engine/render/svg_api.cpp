/*
 * Fills one table of function pointers, g_svg, from four shared libraries at run time. LoadSvg
 * binds it on the first call and hands out its address, or null if binding failed; PreloadSvg
 * passes the same library names to SharedLibrary beforehand.
 */
#include "engine/render/detail/svg_api.h"

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

namespace engine::render::detail {
namespace {

// Plain function pointers without a destructor: still usable by the destructors that run at exit.
SvgApi g_svg;

const std::vector<const char*> kRsvg{"librsvg-2.so.2"}, kCairo{"libcairo.so.2"},
    kGobject{"libgobject-2.0.so.0"}, kGlib{"libglib-2.0.so.0"};

bool Load() {
    using engine::SharedLibrary;
    constexpr auto keep = SharedLibrary::Keep::ForProcess;
    static SharedLibrary rsvg(kRsvg, keep), cairo(kCairo, keep), gobject(kGobject, keep), glib(kGlib, keep);
    engine::SymbolBinder bind;
// The field in g_svg and the symbol looked up share one name, so a function is added in the list
// macro alone.
#define INK_SVG_BIND_RSVG(name) bind(rsvg, g_svg.name, #name);
#define INK_SVG_BIND_CAIRO(name) bind(cairo, g_svg.name, #name);
#define INK_SVG_BIND_GOBJECT(name) bind(gobject, g_svg.name, #name);
#define INK_SVG_BIND_GLIB(name) bind(glib, g_svg.name, #name);
    INK_RSVG_FUNCTIONS(INK_SVG_BIND_RSVG)
    INK_CAIRO_FUNCTIONS(INK_SVG_BIND_CAIRO)
    INK_GOBJECT_FUNCTIONS(INK_SVG_BIND_GOBJECT)
    INK_GLIB_FUNCTIONS(INK_SVG_BIND_GLIB)
#undef INK_SVG_BIND_RSVG
#undef INK_SVG_BIND_CAIRO
#undef INK_SVG_BIND_GOBJECT
#undef INK_SVG_BIND_GLIB
    if (!bind.Ok()) Log::Error("render: SVG pictures cannot be drawn: ", bind.Error());
    return bind.Ok();
}

} // namespace

void PreloadSvg() {
    SharedLibrary::Preload({kRsvg, kCairo, kGobject, kGlib});
}

const SvgApi* LoadSvg() {
    // Load runs once per process: a failure is remembered, not retried, and logged once.
    static const bool ok = Load();
    return ok ? &g_svg : nullptr;
}

} // namespace engine::render::detail
