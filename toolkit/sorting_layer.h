#pragma once
// SortingLayer: gives the renderer on its object (a sprite, a line, a world skeleton, a particle burst or
// a canvas) a sorting layer and order when it starts, for objects whose template sorts them elsewhere.

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>

namespace RW::Tools {

/// Sets the sorting of the renderer on the same object.
class SortingLayer : public engine::Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Start() override;

    static void DescribeFields(engine::FieldList<SortingLayer>& f) {
        f("sortingLayerName", &SortingLayer::sortingLayerName)("sortingOrder", &SortingLayer::sortingOrder);
    }
};

} // namespace RW::Tools
