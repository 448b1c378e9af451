#pragma once
// BeeNew: a simple bee a level author places by hand. It homes in on a fixed `target` at fixed speeds in
// every game state, bounces off whatever it hits at ±`bounceAngle`, and deals no damage.

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine::physics {
class Rigidbody2D;
} // namespace engine::physics

namespace game::actors {

/// The hand-placed bee.
class BeeNew : public engine::Component {
public:
    float speed = 2;
    float speedBounce = 2;
    engine::Ref<engine::GameObject> target;
    float bounceAngle = 50;
    bool isMove = true;
    float timeBouceBack = 0.2f;
    bool moveForward = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;

    static void DescribeFields(engine::FieldList<BeeNew>& f) {
        f("speed", &BeeNew::speed)("speedBounce", &BeeNew::speedBounce)("target", &BeeNew::target)(
            "bounceAngle", &BeeNew::bounceAngle)("isMove", &BeeNew::isMove)("timeBouceBack",
                                                                            &BeeNew::timeBouceBack);
    }

private:
    engine::Ref<engine::physics::Rigidbody2D> rb2D;
};

} // namespace game::actors
