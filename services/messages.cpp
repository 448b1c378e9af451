/*
 * Turns records into JSON bodies and recognises a body as one of the known records. The records'
 * field lists drive both: ToJson writes clientTime and then those fields, and MatchRecord compares
 * a body with shapes built from the same lists. A record leaves through NetManager or, when a URL
 * is given, as finished text through EventOutbox.
 */
#include "services/messages.h"

#include "engine/device/device_info.h"
#include "services/event_outbox.h"
#include "services/net_manager.h"
#include "services/net_monobehavior.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

using services::NetMonobehavior;

namespace TQNetWork {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

using FieldEntry = std::pair<std::string_view, FieldKind>;

// A record's field names and kinds, in body order, read from its Fields().
template <class R>
constexpr auto kFieldList = std::apply(
    [](const auto&... field) {
        return std::array<FieldEntry, sizeof...(field)>{
            {{field.name, KindOf<typename std::remove_cvref_t<decltype(field)>::value_type>()}...}};
    },
    R::Fields());

template <class R> constexpr RecordShape ShapeOf() {
    // The span points into kFieldList<R>, which has static storage, so copies of the shape stay
    // valid.
    return {R::kType, R::kEvent, kFieldList<R>};
}

// Every record the services accept, in the order RecordShapes() lists them.
const std::array<RecordShape, 7> kShapes{{ShapeOf<CSAdLog>(), ShapeOf<CSLevelLog>(), ShapeOf<CSResourceLog>(),
                                          ShapeOf<CSLoadGameLog>(), ShapeOf<CSUpdateAdLog>(),
                                          ShapeOf<CSNotifyUser>(), ShapeOf<CSFirstOpenLog>()}};

// A number written as 3.0 parses as a float and does not pass as Int.
template <class J> bool KindMatches(const J& value, FieldKind kind) {
    return kind == FieldKind::Text ? value.is_string() : value.is_number_integer();
}

template <class J> const RecordShape* Match(const J& body) {
    if (!body.is_object() || !body.contains("clientTime") || !body["clientTime"].is_number_integer())
        return nullptr;
    for (const RecordShape& shape : kShapes) {
        // The extra one is clientTime. With equal sizes and every name found, no unknown field can
        // be left over: CSUpdateAdLog and CSLoadGameLog both need 3 members, and the names tell
        // them apart.
        if (body.size() != shape.fields.size() + 1) continue;
        bool all = std::all_of(shape.fields.begin(), shape.fields.end(), [&](const FieldEntry& f) {
            auto it = body.find(std::string(f.first));
            return it != body.end() && KindMatches(*it, f.second);
        });
        if (all) return &shape;
    }
    return nullptr;
}

} // namespace

std::string_view Name(AdsType type) {
    return type == AdsType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}

std::string LowerName(LevelDifficulty difficulty) {
    constexpr std::array<std::string_view, 5> names{"Easy", "Normal", "Hard", "Hell", "God"};
    // The enum value is the index, so the names must keep the enum's order: Hard is 2 and gives
    // "hard". A value past the end makes at() throw std::out_of_range.
    return Lower(names.at(static_cast<std::size_t>(difficulty)));
}

std::string LowerName(PassLevelStatus status) {
    constexpr std::array<std::string_view, 6> names{"None",   "Fail", "Pass", "FailAfterPassed",
                                                    "Repass", "Start"};
    return Lower(names.at(static_cast<std::size_t>(status)));
}

std::string_view Name(FlowType type) {
    return type == FlowType::source ? "source" : "sink";
}

std::string_view Name(CurrencyType type) {
    return type == CurrencyType::Coin ? "Coin" : "Gem";
}

std::int64_t LocalClientTime() {
    using namespace std::chrono;
    auto utc = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Shifts UTC to local wall time: 1000 ms with an offset of 7200 s becomes 7201000.
    return utc + static_cast<std::int64_t>(engine::Device::UtcOffsetSeconds()) * 1000;
}

// Stamped when the record is made, so a delay before sending does not change it.
CSMessage::CSMessage() : clientTime(LocalClientTime()) {}

OrderedJson CSMessage::ToJson() const {
    OrderedJson body = OrderedJson::object();
    body["clientTime"] = clientTime;
    AddFields(body);
    return body;
}

void CSMessage::Send(bool /*isImportant*/) const {
    NetManager::Instance().Send(*this);
}

void CSMessage::Send(const std::string& url, bool isRequiredHeader) const {
    // The text is fixed here, so later changes to the record do not reach it. Invalid UTF-8
    // becomes the replacement character, where the default handler would throw.
    services::EventOutbox::Instance().Add(
        ToJson().dump(-1, ' ', false, OrderedJson::error_handler_t::replace), url, isRequiredHeader);
}

std::span<const RecordShape> RecordShapes() {
    return kShapes;
}

const RecordShape* MatchRecord(const OrderedJson& body) {
    return Match(body);
}

const RecordShape* MatchRecord(const nlohmann::json& body) {
    return Match(body);
}

} // namespace TQNetWork
