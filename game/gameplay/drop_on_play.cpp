/*
 * Listens for the PLAY state while enabled and then makes the body dynamic.
 */
#include "game/gameplay/drop_on_play.h"

#include "engine/core/game_object.h"
#include "game/actors/actor_host.h"

using game::actors::ActorHost;
using game::actors::GAME_STATE;

namespace game::gameplay {

void DropOnPlay::Awake() {
    body = engine::Ref<engine::physics::Rigidbody2D>(GetComponent<engine::physics::Rigidbody2D>());
}

void DropOnPlay::OnEnable() {
    if (ActorHost* host = ActorHost::Current()) {
        host->AddListening(GAME_STATE::PLAY, Core::Delegate<>(this, &DropOnPlay::Release));
        listening = true;
    }
}

void DropOnPlay::OnDisable() {
    // Set only when a host was there to register with, so a removal always matches an earlier
    // registration. The host is looked up again because it may be gone by now.
    if (!listening) return;
    listening = false;
    if (ActorHost* host = ActorHost::Current())
        host->RemoveListening(GAME_STATE::PLAY, Core::Delegate<>(this, &DropOnPlay::Release));
}

void DropOnPlay::Release() {
    if (engine::physics::Rigidbody2D* rb = body.Get()) {
        rb->SetBodyType(engine::physics::RigidbodyType2D::Dynamic);
        // A sleeping body would not start to fall by itself.
        rb->WakeUp();
    }
}

} // namespace game::gameplay
