// Contact bookkeeping: Box2D reports contacts per fixture pair while it steps; the game hears one
// Enter/Stay/Exit stream per collider pair, after the step.

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody2d.h"

#include <algorithm>

namespace engine::physics {
namespace {

// The fixture's user data carries its ColliderRecord. ShouldCollide, BeginContact and EndContact
// test the result for null; FillCollision only sees contacts that passed BeginContact's test.
ColliderRecord* FixtureRecord(const b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
const ColliderRecord* RecordOf(const Collider2D* c) {
    return Simulation::RecordOf(*c);
}

// The attached body as of the last flush (no flushing here: this runs while events are collected).
Rigidbody2D* BodyOf(const Collider2D* c) {
    const ColliderRecord* r = c ? RecordOf(c) : nullptr;
    return r && r->attached ? r->attached->rb : nullptr;
}

} // namespace

bool Simulation::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    // Called for every new broad-phase pair: stay inside the fixtures unless pairs are ignored.
    const int la = fa->GetFilterData().categoryBits, lb = fb->GetFilterData().categoryBits;
    // categoryBits holds a layer number here, not a bit mask. Layers 3 and 5 collide when bit 5 of
    // layerMasks_[3] is set; & 31 keeps index and shift in range. Only fixture A's row is read, so
    // the masks have to be symmetric for the fixture order not to matter.
    if (!((layerMasks_[static_cast<std::size_t>(la & 31)] >> (lb & 31)) & 1u)) return false;
    if (ignored_.empty()) return true;
    const ColliderRecord* a = FixtureRecord(fa);
    const ColliderRecord* b = FixtureRecord(fb);
    return !a || !b || !IsIgnored(a->collider, b->collider);
}

void Simulation::BeginContact(b2Contact* contact) {
    const ColliderRecord* ra = FixtureRecord(contact->GetFixtureA());
    const ColliderRecord* rb = FixtureRecord(contact->GetFixtureB());
    if (!ra || !rb || ra->collider == rb->collider) return;
    Collider2D* a = ra->collider;
    Collider2D* b = rb->collider;
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    // Side a is the older collider, so delivery order does not depend on memory addresses.
    if (rb->serial < ra->serial) std::swap(a, b), std::swap(ba, bb);
    // The key is ordered by address so that either fixture order finds the same pair; std::less
    // gives a total order even for unrelated pointers. The pair's own a and b keep the serial
    // order.
    const Collider2D* lo = std::min(a, b, std::less<const Collider2D*>{});
    const Collider2D* hi = lo == a ? b : a;
    const PairKey key{lo, hi, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
    // pairs_.size() is the position the new pair is about to take; pairIndex_ must match the
    // positions in pairs_.
    auto [it, inserted] = pairIndex_.try_emplace(key, pairs_.size());
    if (inserted) {
        Pair pair;
        pair.key = key;
        pair.a = Ref<Collider2D>(a);
        pair.b = Ref<Collider2D>(b);
        pairs_.push_back(std::move(pair));
    }
    Pair& pair = pairs_[it->second];
    // An existing pair keeps the sides it was created with, so the bodies are swapped to match and
    // the velocity stays b minus a.
    if (pair.a.Get() != a) std::swap(ba, bb);
    // Further fixture contacts of a touching pair only join the list. The velocity is taken here,
    // before the solver answers the impact, for FillCollision to report on Enter.
    if (pair.contacts.empty()) {
        pair.began = true;
        pair.beginVelocity = bb->GetLinearVelocity() - ba->GetLinearVelocity();
    }
    pair.contacts.push_back(contact);
}

void Simulation::EndContact(b2Contact* contact) {
    const ColliderRecord* ra = FixtureRecord(contact->GetFixtureA());
    const ColliderRecord* rb = FixtureRecord(contact->GetFixtureB());
    if (!ra || !rb) return;
    const Collider2D* a = ra->collider;
    const Collider2D* b = rb->collider;
    if (std::less<const Collider2D*>{}(b, a)) std::swap(a, b);
    const PairKey key{a, b, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
    auto it = pairIndex_.find(key);
    if (it == pairIndex_.end()) return;
    // An emptied pair stays until CollectEvents, which owes it an Exit; if a new contact begins
    // before then, a reported pair goes on with a Stay.
    std::erase(pairs_[it->second].contacts, contact);
}

bool Simulation::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (std::less<const Collider2D*>{}(b, a)) std::swap(a, b);
    // Trigger and solid contacts live under separate keys, so both are looked up.
    for (bool trigger : {false, true}) {
        auto it = pairIndex_.find({a, b, trigger});
        if (it != pairIndex_.end() && !pairs_[it->second].contacts.empty()) return true;
    }
    return false;
}

void Simulation::DropPairsOf(const Collider2D* collider) {
    bool any = false;
    for (Pair& p : pairs_) {
        if (p.key.a != collider && p.key.b != collider) continue;
        any = true;
        p.dead = true;
        // A pair whose Enter was never sent gets no Exit either.
        if (p.reported && p.a && p.b) {
            // A disabled collider still gets its Exit (both sides), at the next delivery.
            Event e{Event::Exit, p.key.trigger, p.a, p.b, {}};
            FillCollision(p, true, e.record);
            // FillCollision may have copied contact points; an Exit carries none.
            e.record.contactCount = 0;
            pendingExits_.push_back(e);
            Event mirror{Event::Exit, p.key.trigger, p.b, p.a, {}};
            FillCollision(p, false, mirror.record);
            mirror.record.contactCount = 0;
            pendingExits_.push_back(mirror);
        }
    }
    if (!any) return;
    std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
    // Erasing shifts later pairs down, for example from position 2 to 1, so the index is rebuilt.
    pairIndex_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        pairIndex_.emplace(pairs_[i].key, i);
}

void Simulation::FillCollision(const Pair& pair, bool selfIsA, Collision2D& out) const {
    Collider2D* self = selfIsA ? pair.a.Get() : pair.b.Get();
    Collider2D* other = selfIsA ? pair.b.Get() : pair.a.Get();
    out.collider = other;
    out.otherCollider = self;
    out.rigidbody = BodyOf(other);
    out.otherRigidbody = BodyOf(self);
    out.gameObject = other ? other->GetGameObject() : nullptr;
    out.contactCount = 0;
    b2Vec2 relative{0, 0}; // b's velocity minus a's
    bool haveVelocity = false;
    // The cap covers all fixture contacts together: with three contacts of two points each, the
    // first two fill the four places and the third is skipped.
    for (const b2Contact* c : pair.contacts) {
        if (!c->IsTouching() || out.contactCount >= Collision2D::kMaxContacts) continue;
        const b2Fixture* fa = c->GetFixtureA();
        const b2Manifold* m = c->GetManifold();
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal runs from fixture A to fixture B; the record's runs from the other side to self.
        const bool selfIsFixtureA = FixtureRecord(fa)->collider == self;
        // With a ball as fixture A above the ground, wm.normal is (0, -1) and the ball's record
        // gets (0, 1).
        const b2Vec2 n = selfIsFixtureA ? -wm.normal : wm.normal;
        for (int i = 0; i < m->pointCount && out.contactCount < Collision2D::kMaxContacts; ++i) {
            ContactPoint2D& cp = out.contacts[static_cast<std::size_t>(out.contactCount++)];
            cp.point = FromB2(wm.points[i]);
            cp.normal = FromB2(n);
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
        }
        if (!haveVelocity) {
            const b2Body* bodyA = fa->GetBody();
            const b2Body* bodyB = c->GetFixtureB()->GetBody();
            // Velocity is measured at the first point of the first touching contact, so spin
            // counts; without points, body A's position stands in.
            const b2Vec2 p = m->pointCount > 0 ? wm.points[0] : bodyA->GetPosition();
            b2Vec2 v = bodyB->GetLinearVelocityFromWorldPoint(p) - bodyA->GetLinearVelocityFromWorldPoint(p);
            if (FixtureRecord(fa)->collider != pair.a.Get()) v = -v;
            relative = v;
            haveVelocity = true;
        }
    }
    // After the step the solver has already changed the velocities. A ball (b) falling at 10 onto
    // older static ground (a) has beginVelocity (0, -10): the ground's record shows (0, -10), the
    // ball's (0, 10).
    if (pair.began && !pair.reported) relative = pair.beginVelocity; // Enter reports the impact speed
    out.relativeVelocity = FromB2(selfIsA ? relative : -relative);
}

void Simulation::CollectEvents() {
    events_.clear();
    bool anyDead = false;
    // One touch makes two events, one per side. Trigger records stay at their defaults, because
    // Deliver passes trigger callbacks only the other collider.
    auto emit = [this](Event::Kind kind, Pair& p) {
        Event e{kind, p.key.trigger, p.a, p.b, {}};
        if (!p.key.trigger) FillCollision(p, true, e.record);
        Event mirror{kind, p.key.trigger, p.b, p.a, {}};
        if (!p.key.trigger) FillCollision(p, false, mirror.record);
        events_.push_back(std::move(e));
        events_.push_back(std::move(mirror));
    };
    for (Pair& p : pairs_) {
        if (!p.a || !p.b) {
            p.dead = anyDead = true;
            continue;
        }
        if (!p.contacts.empty()) {
            emit(p.reported ? Event::Stay : Event::Enter, p);
            // Set after emit, since FillCollision reads it to choose the impact velocity.
            p.reported = true;
        } else {
            // A touch that began and ended within one step still gives Enter and then Exit.
            if (p.reported || p.began) {
                if (!p.reported) emit(Event::Enter, p);
                emit(Event::Exit, p);
            }
            p.dead = anyDead = true;
        }
        p.began = false;
    }
    for (Event& e : pendingExits_)
        events_.push_back(std::move(e));
    pendingExits_.clear();
    if (!anyDead) return;
    std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
    pairIndex_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        pairIndex_.emplace(pairs_[i].key, i);
}

void Simulation::Deliver(Event& e) {
    Collider2D* self = e.self.Get();
    Collider2D* other = e.other.Get();
    // An earlier callback may have destroyed either side since the events were collected.
    if (!self || !other) return;
    GameObject* go = self->GetGameObject();
    // Enter and Stay reach active objects only; an Exit also reaches a collider that was just disabled.
    if (e.kind != Event::Exit && !go->ActiveInHierarchy()) return;
    GameObject* bodyObject = nullptr;
    if (Rigidbody2D* rb = BodyOf(self)) bodyObject = rb->GetGameObject();
    // A collider on a child of its body's object is reported to both objects; nullptr replaces the
    // second when they are the same, so nothing is told twice.
    for (GameObject* target : {go, bodyObject == go ? nullptr : bodyObject}) {
        if (!target) continue;
        Ref<GameObject> alive(target);
        // Callbacks may change the component list or destroy the object: alive is tested before
        // target is touched, and size and element are read afresh each round.
        for (std::size_t i = 0; alive && i < target->Components().size(); ++i) {
            Component* c = target->Components()[i].get();
            // e.other and e.self are tested again each round, because other and the record hold
            // raw pointers that an earlier callback may have made stale.
            if (!c->IsAlive() || !e.other || !e.self) continue;
            if (e.trigger) {
                switch (e.kind) {
                case Event::Enter:
                    c->OnTriggerEnter2D(other);
                    break;
                case Event::Stay:
                    c->OnTriggerStay2D(other);
                    break;
                case Event::Exit:
                    c->OnTriggerExit2D(other);
                    break;
                }
            } else {
                switch (e.kind) {
                case Event::Enter:
                    c->OnCollisionEnter2D(e.record);
                    break;
                case Event::Stay:
                    c->OnCollisionStay2D(e.record);
                    break;
                case Event::Exit:
                    c->OnCollisionExit2D(e.record);
                    break;
                }
            }
        }
    }
}

} // namespace engine::physics
