/*
 * Turns a named bus event into a raise of the component's own handler list, dropping the payload.
 */
#include "toolkit/event_listener.h"

#include "toolkit/event_dispatcher.h"

namespace toolkit {

void EventListener::OnEnable() {
    eventType = ParseEventName(eventName).value_or(EventName::NONE);
    if (eventType != EventName::NONE)
        EventDispatcher::Instance().AddListener(eventType, {this, &EventListener::OnEvent}, 0);
}

void EventListener::OnDisable() {
    // Goes by the event stored in OnEnable, not by eventName, so editing the name while enabled
    // still removes the listener that was added.
    if (eventType != EventName::NONE)
        EventDispatcher::Instance().RemoveListener(eventType, {this, &EventListener::OnEvent});
}

void EventListener::OnEvent(EventName, const std::any&) {
    handler.Raise();
}

} // namespace toolkit
