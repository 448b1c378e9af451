#pragma once
// What a collision callback receives. The record is written from the receiver's side: `otherCollider` is
// the receiver's own collider and `collider` the one it touched, so `collision.gameObject` is "the other
// object". Contact normals point from the other collider towards the receiver (a ball landing on the
// ground sees (0, 1)), so reflecting a velocity about contacts[0].normal bounces it off what it hit.
// Pointers are valid during the callback only; keep a Ref<> to anything needed later.

#include "engine/core/math.h"

#include <array>
#include <span>

namespace engine {
class GameObject;
}

namespace engine::physics {

class Collider2D;
class Rigidbody2D;

/// One contact point of a collision.
struct ContactPoint2D {
    Vec2 point;               // world position
    Vec2 normal;              // unit, from the other collider towards the receiver
    float separation = 0;     // negative when the shapes overlap
    float normalImpulse = 0;  // impulse the solver applied along the normal in the last step
    float tangentImpulse = 0; // friction impulse in the last step
};

/// A collision between two solid colliders, as seen by one of them.
struct Collision2D {
    /// The most contact points one record carries.
    static constexpr int kMaxContacts = 4;

    Collider2D* collider = nullptr;        // the collider that was hit (the other side)
    Collider2D* otherCollider = nullptr;   // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;      // the body `collider` is attached to, or nullptr
    Rigidbody2D* otherRigidbody = nullptr; // the receiver's body, or nullptr
    GameObject* gameObject = nullptr;      // the object of `collider`
    Vec2 relativeVelocity;                 // the other body's velocity minus the receiver's
    int contactCount = 0;
    std::array<ContactPoint2D, kMaxContacts> contacts{};

    /// The i-th contact point (i < contactCount).
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
    /// The contact points in use.
    std::span<const ContactPoint2D> Contacts() const {
        return {contacts.data(), static_cast<std::size_t>(contactCount)};
    }
};

} // namespace engine::physics
