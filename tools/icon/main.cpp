// ink_icon SVG OUTPUT_DIR SIZE...: draws the SVG picture as OUTPUT_DIR/<SIZE>x<SIZE>.png for each size,
// the bitmap icons a desktop picks from when it does not draw the scalable one itself.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

// RSVG handles are reference-counted GObjects, so the smart pointer must give up its reference
// instead of calling delete.
struct GObjectUnref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

bool Draw(RsvgHandle* svg, int size, const std::filesystem::path& file) {
    // Cairo returns an object in an error state instead of null, so a failed creation shows up as
    // a failed draw or write below. A new image surface starts transparent, and parts the picture
    // leaves undrawn stay so.
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    std::unique_ptr<cairo_t, ContextDestroy> context(cairo_create(surface.get()));
    RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(svg, context.get(), &viewport, &error)) {
        std::cerr << "ink_icon: " << (error ? error->message : "cannot draw the picture") << "\n";
        if (error) g_error_free(error);
        return false;
    }
    // Pending drawing has to be finished before the pixels are read for the PNG.
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    // The program name, picture, directory and one size make four. Exit code 2 means wrong usage,
    // 1 a failed read or write.
    if (argc < 4) {
        std::cerr << "usage: ink_icon SVG OUTPUT_DIR SIZE...\n";
        return 2;
    }
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> svg(rsvg_handle_new_from_file(argv[1], &error));
    if (!svg) {
        std::cerr << "ink_icon: " << argv[1] << ": " << (error ? error->message : "cannot be read") << "\n";
        if (error) g_error_free(error);
        return 1;
    }
    std::filesystem::path dir = argv[2];
    std::error_code ec;
    // The error-code overload does not throw on failure; an unusable directory shows up at the
    // first PNG that cannot be written.
    std::filesystem::create_directories(dir, ec);
    for (int i = 3; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
        // Sizes below one never reach cairo. The first failure ends the run but keeps earlier
        // files: sizes 48 0 64 leave only 48x48.png.
        if (size <= 0 || !Draw(svg.get(), size, dir / name)) {
            std::cerr << "ink_icon: cannot write " << (dir / name).string() << "\n";
            return 1;
        }
    }
    return 0;
}
