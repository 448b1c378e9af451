/*
 * Each frame turns the camera's visible rectangle into points relative to this object and gives
 * them to the edge collider when they differ from its present ones.
 */
#include "game/gameplay/boundary.h"

#include "engine/core/game_object.h"
#include "game/progression/play_area.h"

#include <array>

namespace game::gameplay {

void Boundary::Awake() {
    if (!edgeCollider)
        edgeCollider =
            engine::Ref<engine::physics::EdgeCollider2D>(GetComponent<engine::physics::EdgeCollider2D>());
}

void Boundary::Update() {
    engine::render::Camera* camera = cam ? cam.Get() : engine::render::Camera::Main();
    engine::physics::EdgeCollider2D* edge = edgeCollider.Get();
    if (!camera || !edge) return;
    // Measured from the camera: it need not stand on the boundary's origin (levels frame it lower).
    const engine::Vec3 at = GetTransform().Position();
    const engine::Vec2 origin{at.x, at.y};
    // With a view from y -5 to 5 and this object at y 1, the local edges are -6 and 4; the height
    // stays 10.
    const engine::Vec2 lo = game::progression::VisibleMin(*camera) - origin;
    const engine::Vec2 hi = game::progression::VisibleMax(*camera) - origin;
    width = hi.x - lo.x;
    height = hi.y - lo.y;
    std::array<engine::Vec2, 4> chain{engine::Vec2{lo.x, lo.y}, engine::Vec2{lo.x, hi.y},
                                      engine::Vec2{hi.x, hi.y}, engine::Vec2{hi.x, lo.y}};
    // An unchanged view returns here, so the collider is not given the same points every frame.
    if (edge->Points().size() == chain.size() &&
        std::equal(chain.begin(), chain.end(), edge->Points().begin()))
        return;
    edge->SetPoints(chain);
}

} // namespace game::gameplay
