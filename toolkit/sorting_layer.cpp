/*
 * Copies its two settings once, at start, onto the first drawable found on the same object; with
 * no drawable it does nothing.
 */
#include "toolkit/sorting_layer.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace RW::Tools {

void SortingLayer::Start() {
    for (engine::Component* component : GetGameObject()->GetComponents<engine::Component>()) {
        if (auto* drawable = dynamic_cast<engine::render::Drawable*>(component)) {
            drawable->sortingLayerName = sortingLayerName;
            drawable->sortingOrder = sortingOrder;
            return;
        }
    }
}

} // namespace RW::Tools
