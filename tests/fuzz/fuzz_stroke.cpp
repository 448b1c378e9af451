// Stroke paths into the physics layer: the input's bytes are read as floats (any bit pattern, NaN and
// infinities included) for a stroke's points, thickness, pose and motion; the stroke becomes a body with
// an outline, a chain and a circle, and falls onto the ground for a few steps.

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/fuzz/fuzz_world.h"
#include "tests/support/stroke_outline.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Reads floats off the input in order; zeros once it runs out.
class Floats {
public:
    Floats(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    float Next() {
        float f = 0;
        if (at_ + sizeof f <= size_) std::memcpy(&f, data_ + at_, sizeof f);
        at_ += sizeof f;
        return f;
    }
    engine::Vec2 NextVec2() { return {Next(), Next()}; }
    bool Left() const { return at_ + 2 * sizeof(float) <= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    using namespace engine::physics;
    Floats in(data, size);
    fuzz::FuzzWorld world;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});

    GameObject* stroke = GameObject::Create("Stroke");
    stroke->GetTransform().SetPosition(in.NextVec2());
    stroke->GetTransform().SetRotation(in.Next());
    stroke->GetTransform().SetLocalScale({in.Next(), in.Next(), 1});
    auto* body = stroke->AddComponent<Rigidbody2D>();
    body->SetMass(in.Next());
    body->SetDrag(in.Next());
    body->SetAngularDrag(in.Next());
    body->SetGravityScale(in.Next());
    const float halfWidth = in.Next();
    std::vector<Vec2> line;
    while (in.Left() && line.size() < 512)
        line.push_back(in.NextVec2());
    auto* polygon = stroke->AddComponent<PolygonCollider2D>();
    polygon->SetPath(0, support::StrokeOutline(line, halfWidth));
    stroke->AddComponent<EdgeCollider2D>()->SetPoints(line);
    auto* circle = stroke->AddComponent<CircleCollider2D>();
    circle->SetRadius(halfWidth);
    if (!line.empty()) circle->SetOffset(line.back());
    world.Play(2);

    Floats again(data, size); // the same bytes once more, as motion
    body->SetVelocity(again.NextVec2());
    body->SetAngularVelocity(again.Next());
    body->AddForce(again.NextVec2(), ForceMode2D::Impulse);
    body->AddForceAtPosition(again.NextVec2(), again.NextVec2());
    body->AddTorque(again.Next());
    world.Play(4);
    (void)body->Position();
    return 0;
}
