#pragma once
// EventListener: runs its action whenever the bus carries the event named in `eventName` (an EventName
// name, exact case). It listens while enabled; a name that is not an event, or "NONE", never listens.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "toolkit/event.h"
#include "toolkit/event_name.h"

#include <any>
#include <string>

namespace toolkit {

class EventListener : public engine::Component {
public:
    std::string eventName;
    /// The action run on each event (the payload is not passed on).
    Core::Event<> handler;
    EventName eventType = EventName::NONE;

    void OnEnable() override;
    void OnDisable() override;
    /// The bus handler.
    void OnEvent(EventName type, const std::any& data);

    static void DescribeFields(engine::FieldList<EventListener>& f) {
        f("eventName", &EventListener::eventName);
    }
};

} // namespace toolkit
