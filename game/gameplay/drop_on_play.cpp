#include "game/gameplay/drop_on_play.h"

#include "game/gameplay/game_play_controller.h"

using game::actors::GAME_STATE;

namespace game::gameplay {

using game::actors::GAME_STATE;

void DropOnPlay::Awake() {
    body = engine::Ref<engine::physics::Rigidbody2D>(GetComponent<engine::physics::Rigidbody2D>());
}

void DropOnPlay::OnEnable() {
    if (GamePlayController* controller = GamePlayController::Instance()) {
        controller->Event().AddListening(GAME_STATE::PLAY, Core::Delegate<>(this, &DropOnPlay::Release));
        listening = true;
    }
}

void DropOnPlay::OnDisable() {
    if (!listening) return;
    listening = false;
    if (GamePlayController* controller = GamePlayController::Instance())
        controller->Event().RemoveListening(GAME_STATE::PLAY, Core::Delegate<>(this, &DropOnPlay::Release));
}

void DropOnPlay::Release() {
    if (engine::physics::Rigidbody2D* rb = body.Get()) {
        rb->SetBodyType(engine::physics::RigidbodyType2D::Dynamic);
        rb->WakeUp();
    }
}

} // namespace game::gameplay
