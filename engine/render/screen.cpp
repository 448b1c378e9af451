/*
 * Holds the logical size in two process-wide ints; SetSize raises each side to at least 1,
 * excluding empty screens.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace engine::render::Screen {
namespace {
int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
} // namespace

int Width() {
    return g_width;
}
int Height() {
    return g_height;
}
void SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

} // namespace engine::render::Screen
