#include "services/messages.h"

#include "engine/device/device_info.h"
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

using F = FieldKind;
using Field = std::pair<std::string_view, FieldKind>;
constexpr std::array<Field, 10> kAdLog{{{"sessionId", F::Text},
                                        {"type", F::Text},
                                        {"adId", F::Text},
                                        {"adSource", F::Text},
                                        {"adName", F::Text},
                                        {"adWhere", F::Text},
                                        {"level", F::Int},
                                        {"country", F::Text},
                                        {"version", F::Text},
                                        {"platform", F::Text}}};
constexpr std::array<Field, 8> kLevelLog{{{"level", F::Int},
                                          {"difficulty", F::Text},
                                          {"duration", F::Int},
                                          {"status", F::Text},
                                          {"where", F::Text},
                                          {"country", F::Text},
                                          {"version", F::Text},
                                          {"platform", F::Text}}};
constexpr std::array<Field, 9> kResourceLog{{{"flowType", F::Text},
                                             {"itemType", F::Text},
                                             {"itemId", F::Text},
                                             {"currency", F::Text},
                                             {"amount", F::Int},
                                             {"level", F::Int},
                                             {"country", F::Text},
                                             {"version", F::Text},
                                             {"platform", F::Text}}};
constexpr std::array<Field, 2> kLoadGameLog{{{"timeLoadGame", F::Int}, {"level", F::Int}}};
constexpr std::array<Field, 2> kUpdateAdLog{{{"sessionId", F::Text}, {"status", F::Text}}};
constexpr std::array<Field, 7> kNotifyUser{{{"request_id", F::Text},
                                            {"player_id", F::Text},
                                            {"player_name", F::Text},
                                            {"version", F::Text},
                                            {"platform", F::Text},
                                            {"country", F::Text},
                                            {"timezone", F::Text}}};
constexpr std::array<Field, 5> kFirstOpenLog{{{"userId", F::Text},
                                              {"gameId", F::Text},
                                              {"platform", F::Text},
                                              {"version", F::Text},
                                              {"eventType", F::Text}}};

const std::array<RecordShape, 7> kShapes{{{"CSAdLog", CoreEvents::CS_AD_LOG, kAdLog},
                                          {"CSLevelLog", CoreEvents::CS_LEVEL_LOG, kLevelLog},
                                          {"CSResourceLog", CoreEvents::CS_RESOURCE_LOG, kResourceLog},
                                          {"CSLoadGameLog", CoreEvents::CS_LOAD_GAME_LOG, kLoadGameLog},
                                          {"CSUpdateAdLog", CoreEvents::CS_UPDATE_AD_LOG, kUpdateAdLog},
                                          {"CSNotifyUser", "", kNotifyUser},
                                          {"CSFirstOpenLog", "", kFirstOpenLog}}};

template <class J> bool KindMatches(const J& value, FieldKind kind) {
    return kind == FieldKind::Text ? value.is_string() : value.is_number_integer();
}

template <class J> const RecordShape* Match(const J& body) {
    if (!body.is_object() || !body.contains("clientTime") || !body["clientTime"].is_number_integer())
        return nullptr;
    for (const RecordShape& shape : kShapes) {
        if (body.size() != shape.fields.size() + 1) continue;
        bool all = std::all_of(shape.fields.begin(), shape.fields.end(), [&](const Field& f) {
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
    return utc + static_cast<std::int64_t>(engine::Device::UtcOffsetSeconds()) * 1000;
}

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
    NetMonobehavior::Post(url, ToJson().dump(), isRequiredHeader);
}

void CSAdLog::AddFields(OrderedJson& b) const {
    b["sessionId"] = sessionId;
    b["type"] = type;
    b["adId"] = adId;
    b["adSource"] = adSource;
    b["adName"] = adName;
    b["adWhere"] = adWhere;
    b["level"] = level;
    b["country"] = country;
    b["version"] = version;
    b["platform"] = platform;
}

void CSLevelLog::AddFields(OrderedJson& b) const {
    b["level"] = level;
    b["difficulty"] = difficulty;
    b["duration"] = duration;
    b["status"] = status;
    b["where"] = where;
    b["country"] = country;
    b["version"] = version;
    b["platform"] = platform;
}

void CSResourceLog::AddFields(OrderedJson& b) const {
    b["flowType"] = flowType;
    b["itemType"] = itemType;
    b["itemId"] = itemId;
    b["currency"] = currency;
    b["amount"] = amount;
    b["level"] = level;
    b["country"] = country;
    b["version"] = version;
    b["platform"] = platform;
}

void CSLoadGameLog::AddFields(OrderedJson& b) const {
    b["timeLoadGame"] = timeLoadGame;
    b["level"] = level;
}

void CSUpdateAdLog::AddFields(OrderedJson& b) const {
    b["sessionId"] = sessionId;
    b["status"] = status;
}

void CSNotifyUser::AddFields(OrderedJson& b) const {
    b["request_id"] = request_id;
    b["player_id"] = player_id;
    b["player_name"] = player_name;
    b["version"] = version;
    b["platform"] = platform;
    b["country"] = country;
    b["timezone"] = timezone;
}

void CSFirstOpenLog::AddFields(OrderedJson& b) const {
    b["userId"] = userId;
    b["gameId"] = gameId;
    b["platform"] = platform;
    b["version"] = version;
    b["eventType"] = eventType;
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
