#pragma once
// Whether OpenGL here would be Mesa's software rasteriser. Without a GPU, Mesa's OpenGL maps libLLVM
// (some 60 MB of the process) and takes far longer to set up than SDL's own software renderer, which
// draws our 2D frames as fast. A machine without a DRM render node has no GPU for OpenGL, and
// LIBGL_ALWAYS_SOFTWARE asks for the rasteriser outright. Header-only, so that a bare yardstick program
// picks its renderer by the same rule as the game without linking the engine.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::render {

/// True when OpenGL would draw in software: LIBGL_ALWAYS_SOFTWARE is set (and not "0"), or /dev/dri has
/// no render node.
inline bool OpenGlWouldBeSoftware() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && !std::string_view(forced).empty() && std::string_view(forced) != "0") return true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
}

} // namespace engine::render
