/*
 * Copies bus payloads into a component's member that is looked up by name. OnEnable parses the
 * event name, resolves the member and only then registers OnEvent, which formats the payload if
 * asked and writes it; OnDisable removes the same object and method pair.
 */
#include "toolkit/event_data_binder.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "toolkit/event_dispatcher.h"
#include "toolkit/text_format.h"

namespace toolkit {

namespace {

// Where the failure happened, in place of a stack trace.
std::string Where(const engine::Component& binder) {
    const engine::GameObject* object = binder.GetGameObject();
    return "at EventDataBinder.OnEnable on object \"" + (object != nullptr ? object->Name() : std::string()) +
           "\"";
}

} // namespace

std::any EventDataBinder::StringFilter::Filter(const std::any& data) const {
    // With the format "{0} coins", a payload whose text is "5" becomes "5 coins".
    return RW::Utilities::CompositeFormat(format, {RW::Utilities::AnyToText(data)});
}

void EventDataBinder::OnEnable() {
    EventName = ParseEventName(eventName).value_or(toolkit::EventName::NONE);
    // Drops the member of an earlier enable, so that after a failed lookup OnEvent finds none and
    // writes nothing.
    member.reset();
    if (EventName == toolkit::EventName::NONE || !component || field.empty()) {
        engine::Log::Error("Either event type, component or target field is not valid");
        return;
    }
    std::string error;
    member = Member::Create(*component, field, true, error);
    if (!member) {
        engine::Log::Error("Cannot find member: ", error, " ", Where(*this));
        return;
    }
    EventDispatcher::Instance().AddListener(EventName, {this, &EventDataBinder::OnEvent}, 0);
}

void EventDataBinder::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventName, {this, &EventDataBinder::OnEvent});
}

void EventDataBinder::OnEvent(toolkit::EventName, const std::any& data) {
    engine::Component* target = component.Get();
    // The target is fetched again on each event, and a null one is skipped instead of
    // dereferenced.
    if (!member || target == nullptr) return;
    std::any value = format ? formatter.Filter(data) : data;
    member->SetValue(*target, value);
}

} // namespace toolkit
