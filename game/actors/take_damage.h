#pragma once
// What bees and hazards call on something they hurt. The receiver decides what damage means: a dog dies
// at the first call, a bee only when the source's tag is in its kill list.

namespace engine {
class GameObject;
}

namespace game::actors {

/// Receives damage from a source object.
class TakeDamageReceiver {
public:
    /// `source` damaged the receiver by `damage`.
    virtual void TakeDamage(engine::GameObject* source, int damage) = 0;

protected:
    ~TakeDamageReceiver() = default;
};

/// The first live component on `object` that takes damage, or nullptr.
TakeDamageReceiver* FindTakeDamage(engine::GameObject* object);

} // namespace game::actors
