#pragma once
// KeyCodeController: a developer key. Every frame in which `keyCode` goes down it runs its actions: the
// ones added in code, and the authored ones, each a message name sent to the components of a target
// object that answer it (see OnKeyMessage).
//
//   {"type": "KeyCodeController", "keyCode": "H", "events": [{"target": {"$ref": "Hud"}, "message":
//   "Toggle"}]}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

/// A component that answers authored key messages.
class KeyMessageReceiver {
public:
    virtual ~KeyMessageReceiver() = default;
    /// Called with the authored message name.
    virtual void OnKeyMessage(const std::string& message) = 0;
};

/// One authored action: a message for the receivers on an object.
struct KeyCodeEvent {
    engine::Ref<engine::GameObject> target;
    std::string message;

    static void DescribeFields(engine::FieldList<KeyCodeEvent>& f) {
        f("target", &KeyCodeEvent::target)("message", &KeyCodeEvent::message);
    }
};

/// Runs actions when a key goes down.
class KeyCodeController : public engine::Component {
public:
    std::string keyCode;
    std::vector<KeyCodeEvent> events;

    /// Adds an action run on every press.
    void AddAction(std::function<void()> action) { actions.push_back(std::move(action)); }

    void Update() override;

    static void DescribeFields(engine::FieldList<KeyCodeController>& f) {
        f("keyCode", &KeyCodeController::keyCode)("events", &KeyCodeController::events);
    }

private:
    std::vector<std::function<void()>> actions;
};

} // namespace toolkit
