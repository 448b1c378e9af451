/*
 * Polls one key each frame and, on the press, sends the authored messages before running the
 * actions added in code; an empty key name disables both.
 */
#include "toolkit/key_code_controller.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace toolkit {

void KeyCodeController::Update() {
    if (keyCode.empty() || !engine::input::GetKeyDown(keyCode)) return;
    for (const KeyCodeEvent& event : events) {
        engine::GameObject* target = event.target.Get();
        // A target that is gone skips only its own event.
        if (!target) continue;
        for (engine::Component* component : target->GetComponents<engine::Component>())
            if (auto* receiver = dynamic_cast<KeyMessageReceiver*>(component))
                receiver->OnKeyMessage(event.message);
    }
    for (const auto& action : actions)
        action();
}

} // namespace toolkit
