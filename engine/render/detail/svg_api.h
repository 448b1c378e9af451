#pragma once
// Internal to engine/render: the librsvg, cairo and GLib functions that rasterise SVG pictures, looked
// up when the first picture is drawn. A run that never draws (headless without screenshots) never maps
// them; a machine without them draws no SVG picture and logs one error.

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace engine::render::detail {

// The functions each library gives, by their own names.
#define INK_RSVG_FUNCTIONS(X)                                                                                \
    X(rsvg_handle_new_from_data)                                                                             \
    X(rsvg_handle_get_intrinsic_size_in_pixels)                                                              \
    X(rsvg_handle_get_intrinsic_dimensions) X(rsvg_handle_render_document)
#define INK_CAIRO_FUNCTIONS(X)                                                                               \
    X(cairo_image_surface_create)                                                                            \
    X(cairo_surface_status)                                                                                  \
    X(cairo_surface_flush)                                                                                   \
    X(cairo_surface_destroy)                                                                                 \
    X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride) X(cairo_create) X(cairo_destroy)
#define INK_GOBJECT_FUNCTIONS(X) X(g_object_unref)
#define INK_GLIB_FUNCTIONS(X) X(g_error_free)

/// The entry points: `api.cairo_create(surface)` calls cairo_create.
struct SvgApi {
#define INK_SVG_SLOT(name) decltype(&::name) name = nullptr;
    INK_RSVG_FUNCTIONS(INK_SVG_SLOT)
    INK_CAIRO_FUNCTIONS(INK_SVG_SLOT)
    INK_GOBJECT_FUNCTIONS(INK_SVG_SLOT)
    INK_GLIB_FUNCTIONS(INK_SVG_SLOT)
#undef INK_SVG_SLOT
};

/// Starts mapping the libraries LoadSvg() opens on a worker thread.
void PreloadSvg();

/// The functions, loading the libraries on the first call; nullptr (with one error logged) when one of
/// them cannot be loaded. They stay for the process: cached pictures outlive main.
const SvgApi* LoadSvg();

} // namespace engine::render::detail
