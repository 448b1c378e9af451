#include "game/gameplay/boundary.h"

#include "engine/core/game_object.h"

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
    engine::Vec3 viewport = camera->WorldToViewportPoint({1, 1, 0});
    width = 1 / (viewport.x - 0.5f);
    height = 1 / (viewport.y - 0.5f);
    std::array<engine::Vec2, 4> chain{
        engine::Vec2{-width / 2, -height / 2}, engine::Vec2{-width / 2, height / 2},
        engine::Vec2{width / 2, height / 2}, engine::Vec2{width / 2, -height / 2}};
    if (edge->Points().size() == chain.size() &&
        std::equal(chain.begin(), chain.end(), edge->Points().begin()))
        return;
    edge->SetPoints(chain);
}

} // namespace game::gameplay
