#pragma once
// EventDataBinder: writes the payload of the bus event named in `eventName` into the field or property
// `field` of `component`, optionally through a text format first ("{0} coins"). It listens while
// enabled; an unknown event, a missing component or field, or a read-only property is reported as an
// error once, when it is enabled, and nothing is bound.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "toolkit/event_name.h"
#include "toolkit/member.h"

#include <any>
#include <optional>
#include <string>

namespace toolkit {

class EventDataBinder : public engine::Component {
public:
    /// Turns a payload into another value.
    class AbstractFilter {
    public:
        virtual ~AbstractFilter() = default;
        /// The value to bind instead of `data`.
        virtual std::any Filter(const std::any& data) const = 0;
    };

    /// Puts the payload's text into `format` at "{0}".
    class StringFilter : public AbstractFilter {
    public:
        std::string format = "{0}";
        std::any Filter(const std::any& data) const override;
        static void DescribeFields(engine::FieldList<StringFilter>& f) { f("format", &StringFilter::format); }
    };

    /// Authoring data kept with a filter (not read by code).
    struct FilterData {
        std::string className;
        std::string data;
        static void DescribeFields(engine::FieldList<FilterData>& f) {
            f("className", &FilterData::className)("data", &FilterData::data);
        }
    };

    std::string eventName;
    engine::Ref<engine::Component> component;
    std::string field;
    StringFilter formatter;
    bool format = false;
    toolkit::EventName EventName = toolkit::EventName::NONE;
    std::optional<Member> member;

    void OnEnable() override;
    void OnDisable() override;
    /// The bus handler.
    void OnEvent(toolkit::EventName type, const std::any& data);

    static void DescribeFields(engine::FieldList<EventDataBinder>& f) {
        f("eventName", &EventDataBinder::eventName)("component", &EventDataBinder::component)(
            "field", &EventDataBinder::field)("formatter", &EventDataBinder::formatter)(
            "format", &EventDataBinder::format);
    }
};

} // namespace toolkit
