/*
 * Places the object just at or beyond a screen edge, using the world position of the main camera's
 * top-right pixel and changing only one axis.
 */
#include "toolkit/set_position_bound_screen.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace toolkit {

void SetPositionBoundScreen::Place() {
    engine::render::Camera* cam = engine::render::Camera::Main();
    if (!cam) return;
    engine::Vec3 corner = cam->ScreenToWorldPoint({cam->PixelWidth(), cam->PixelHeight(), 0});
    screenBounds = {corner.x, corner.y};
    engine::Vec3 p = GetTransform().Position();
    switch (boundType) {
    case BOUND_TYPE::TOP:
        p.y = screenBounds.y + offset.y;
        break;
    // The opposite edge is the negated corner, which assumes a camera centred on the world origin:
    // corner y 5 and offset 1 give 6 for TOP and -6 here.
    case BOUND_TYPE::BOTTOM:
        p.y = -screenBounds.y - offset.y;
        break;
    case BOUND_TYPE::LEFT:
        p.x = -screenBounds.x - offset.x;
        break;
    case BOUND_TYPE::RIGHT:
        p.x = screenBounds.x + offset.x;
        break;
    }
    GetTransform().SetPosition(p);
}

} // namespace toolkit
