/*
 * Stores a window's place as four separate integers and reads them back as one placement through
 * the same keys. A display that gives no placement writes nothing, so the values saved earlier
 * stay.
 */
#include "app/window_memory.h"

#include "engine/storage/store.h"

namespace app {
namespace {
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
} // namespace

std::optional<engine::render::WindowPlacement> RememberedWindow() {
    const engine::Store& store = engine::Store::Instance();
    for (const char* key : {kX, kY, kWidth, kHeight})
        if (!store.HasKey(key)) return std::nullopt;
    engine::render::WindowPlacement place{store.GetInt(kX), store.GetInt(kY), store.GetInt(kWidth),
                                          store.GetInt(kHeight)};
    // Only the size is checked: a width of 0 is refused, while x = -1200 passes, as on a monitor
    // left of the main one.
    if (place.width <= 0 || place.height <= 0) return std::nullopt;
    return place;
}

void RememberWindow(const engine::render::Display& display) {
    auto place = display.Placement();
    if (!place) return;
    engine::Store& store = engine::Store::Instance();
    store.SetInt(kX, place->x);
    store.SetInt(kY, place->y);
    store.SetInt(kWidth, place->width);
    store.SetInt(kHeight, place->height);
}

} // namespace app
