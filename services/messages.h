#pragma once
// The records of the server event log. Each posts as the JSON object of its fields: clientTime first,
// then the fields its Fields() lists, in that order; integers as numbers, texts as strings. A record's
// event name (GetEvent) names its kind but is not part of the body. RecordShapes() lists every record's
// fields with their JSON kinds, read from the same Fields(); the services server validates what it
// receives against it.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace TQNetWork {

/// JSON bodies keep their fields in order.
using OrderedJson = nlohmann::ordered_json;

/// The protocol's event names.
struct CoreEvents {
    static constexpr const char* CS_INIT_SESSION = "cs_init_session";
    static constexpr const char* SC_INIT_SESSION = "sc_init_session";
    static constexpr const char* CS_UPDATE_ACCOUNT = "cs_update_account";
    static constexpr const char* SC_UPDATE_ACCOUNT_RSP = "sc_update_account_rsp";
    static constexpr const char* SC_CLIENT_CONFIG = "sc_client_config";
    static constexpr const char* CS_LEVEL_LOG = "cs_level_log";
    static constexpr const char* CS_RESOURCE_LOG = "cs_resource_log";
    static constexpr const char* CS_AD_LOG = "cs_ad_log";
    static constexpr const char* SC_AD_LOG = "sc_ad_log";
    static constexpr const char* CS_UPDATE_AD_LOG = "cs_update_ad_log";
    static constexpr const char* SC_UPDATE_AD_LOG = "sc_update_ad_log";
    static constexpr const char* CS_LOAD_GAME_LOG = "cs_load_game_log";
    static constexpr const char* SC_LOAD_GAME_LOG = "sc_load_game_log";
    static constexpr const char* CS_FORCE_UPDATE_VERSION = "cs_force_update_version";
    static constexpr const char* SC_FORCE_UPDATE_VERSION = "sc_force_update_version";
    static constexpr const char* CS_FORCE_CLOSE = "cs_force_close";
    static constexpr const char* SC_FORCE_CLOSE = "sc_force_close";
};

/// Advertisement kinds, sent by name.
enum class AdsType { RewardedVideo = 0, Interstitial = 1 };
/// Level difficulty, sent in lower case.
enum class LevelDifficulty { Easy = 0, Normal = 1, Hard = 2, Hell = 3, God = 4 };
/// A level's outcome, sent in lower case.
enum class PassLevelStatus { None = 0, Fail = 1, Pass = 2, FailAfterPassed = 3, Repass = 4, Start = 5 };
/// Direction of a resource flow, sent by name.
enum class FlowType { source = 0, sink = 1 };
/// Currencies, sent by name.
enum class CurrencyType { Coin = 0, Gem = 1 };

/// "RewardedVideo" or "Interstitial".
std::string_view Name(AdsType type);
/// "easy", "normal", ...
std::string LowerName(LevelDifficulty difficulty);
/// "none", "fail", "pass", ...
std::string LowerName(PassLevelStatus status);
/// "source" or "sink".
std::string_view Name(FlowType type);
/// "Coin" or "Gem".
std::string_view Name(CurrencyType type);

/// Milliseconds from 1970-01-01 00:00 to the device's local date and time now.
std::int64_t LocalClientTime();

/// JSON kinds of record fields.
enum class FieldKind { Text, Int };

/// One field of a record: its name in the body and the member that holds it.
template <class Owner, class Value> struct Field {
    using value_type = Value;
    std::string_view name;
    Value Owner::*member;
};
template <class Owner, class Value> Field(std::string_view, Value Owner::*) -> Field<Owner, Value>;

/// The JSON kind a member of type Value posts as: texts as strings, integers as numbers.
template <class Value> constexpr FieldKind KindOf() {
    static_assert(std::is_same_v<Value, std::string> || std::is_integral_v<Value>,
                  "a record's fields are texts or integers");
    return std::is_same_v<Value, std::string> ? FieldKind::Text : FieldKind::Int;
}

/// The base of every record.
class CSMessage {
public:
    CSMessage();
    virtual ~CSMessage() = default;

    /// The record's event name ("" for records without one).
    virtual std::string_view GetEvent() const { return {}; }
    /// The record's type name as logged ("CSAdLog", ...).
    virtual std::string_view TypeName() const = 0;
    /// The body: clientTime, then the record's fields in order.
    OrderedJson ToJson() const;

    /// Posts the record to the event log (without the access key); `isImportant` changes nothing.
    void Send(bool isImportant = false) const;
    /// Posts the record to `url`, with the access key when `isRequiredHeader`.
    void Send(const std::string& url, bool isRequiredHeader) const;

    std::int64_t clientTime = 0;

protected:
    virtual void AddFields(OrderedJson& body) const = 0;
};

/// A record described once: R names itself (kType), its event (kEvent, "" for none) and its fields
/// after clientTime (Fields(), a tuple of Field in body order); the body, the shape the server checks
/// and the field list all follow from that description.
template <class R> class Record : public CSMessage {
public:
    std::string_view GetEvent() const override { return R::kEvent; }
    std::string_view TypeName() const override { return R::kType; }

protected:
    void AddFields(OrderedJson& body) const override {
        const R& self = static_cast<const R&>(*this);
        std::apply([&](const auto&... field) { ((body[std::string(field.name)] = self.*field.member), ...); },
                   R::Fields());
    }
};

/// An advertisement opportunity or request.
class CSAdLog final : public Record<CSAdLog> {
public:
    static constexpr std::string_view kType = "CSAdLog", kEvent = CoreEvents::CS_AD_LOG;
    std::string sessionId, type, adId, adSource, adName, adWhere;
    int level = 0;
    std::string country, version, platform;

    /// The fields after clientTime, in body order.
    static constexpr auto Fields() {
        using R = CSAdLog;
        return std::tuple{Field{"sessionId", &R::sessionId}, Field{"type", &R::type},
                          Field{"adId", &R::adId},           Field{"adSource", &R::adSource},
                          Field{"adName", &R::adName},       Field{"adWhere", &R::adWhere},
                          Field{"level", &R::level},         Field{"country", &R::country},
                          Field{"version", &R::version},     Field{"platform", &R::platform}};
    }
};

/// A level played to its end.
class CSLevelLog final : public Record<CSLevelLog> {
public:
    static constexpr std::string_view kType = "CSLevelLog", kEvent = CoreEvents::CS_LEVEL_LOG;
    int level = 0;
    std::string difficulty;
    int duration = 0;
    std::string status, where, country, version, platform;

    /// The fields after clientTime, in body order.
    static constexpr auto Fields() {
        using R = CSLevelLog;
        return std::tuple{Field{"level", &R::level},       Field{"difficulty", &R::difficulty},
                          Field{"duration", &R::duration}, Field{"status", &R::status},
                          Field{"where", &R::where},       Field{"country", &R::country},
                          Field{"version", &R::version},   Field{"platform", &R::platform}};
    }
};

/// A currency earned or spent.
class CSResourceLog final : public Record<CSResourceLog> {
public:
    static constexpr std::string_view kType = "CSResourceLog", kEvent = CoreEvents::CS_RESOURCE_LOG;
    std::string flowType, itemType, itemId, currency;
    int amount = 0, level = 0;
    std::string country, version, platform;

    /// The fields after clientTime, in body order.
    static constexpr auto Fields() {
        using R = CSResourceLog;
        return std::tuple{Field{"flowType", &R::flowType}, Field{"itemType", &R::itemType},
                          Field{"itemId", &R::itemId},     Field{"currency", &R::currency},
                          Field{"amount", &R::amount},     Field{"level", &R::level},
                          Field{"country", &R::country},   Field{"version", &R::version},
                          Field{"platform", &R::platform}};
    }
};

/// How long the game took to load.
class CSLoadGameLog final : public Record<CSLoadGameLog> {
public:
    static constexpr std::string_view kType = "CSLoadGameLog", kEvent = CoreEvents::CS_LOAD_GAME_LOG;
    std::int64_t timeLoadGame = 0;
    int level = 0;

    /// The fields after clientTime, in body order.
    static constexpr auto Fields() {
        using R = CSLoadGameLog;
        return std::tuple{Field{"timeLoadGame", &R::timeLoadGame}, Field{"level", &R::level}};
    }
};

/// An advertisement's later status.
class CSUpdateAdLog final : public Record<CSUpdateAdLog> {
public:
    static constexpr std::string_view kType = "CSUpdateAdLog", kEvent = CoreEvents::CS_UPDATE_AD_LOG;
    std::string sessionId, status;

    /// The fields after clientTime, in body order.
    static constexpr auto Fields() {
        using R = CSUpdateAdLog;
        return std::tuple{Field{"sessionId", &R::sessionId}, Field{"status", &R::status}};
    }
};

/// The notice about the player sent to the remote API at start-up.
class CSNotifyUser final : public Record<CSNotifyUser> {
public:
    static constexpr std::string_view kType = "CSNotifyUser", kEvent = "";
    std::string request_id, player_id, player_name, version, platform, country, timezone;

    /// The fields after clientTime, in body order.
    static constexpr auto Fields() {
        using R = CSNotifyUser;
        return std::tuple{Field{"request_id", &R::request_id},   Field{"player_id", &R::player_id},
                          Field{"player_name", &R::player_name}, Field{"version", &R::version},
                          Field{"platform", &R::platform},       Field{"country", &R::country},
                          Field{"timezone", &R::timezone}};
    }
};

/// The first start after installation.
class CSFirstOpenLog final : public Record<CSFirstOpenLog> {
public:
    static constexpr std::string_view kType = "CSFirstOpenLog", kEvent = "";
    std::string userId, gameId, platform, version, eventType = "firstOpen";

    /// The fields after clientTime, in body order.
    static constexpr auto Fields() {
        using R = CSFirstOpenLog;
        return std::tuple{Field{"userId", &R::userId}, Field{"gameId", &R::gameId},
                          Field{"platform", &R::platform}, Field{"version", &R::version},
                          Field{"eventType", &R::eventType}};
    }
};

/// One record's name and fields after clientTime, in order.
struct RecordShape {
    std::string_view type;
    std::string_view event;
    std::span<const std::pair<std::string_view, FieldKind>> fields;
};

/// Every record the event log and the remote API accept.
std::span<const RecordShape> RecordShapes();
/// The record a body is, by its exact field set; nullptr when it matches none (or a value's kind is wrong).
const RecordShape* MatchRecord(const OrderedJson& body);
/// The same for a body parsed without order.
const RecordShape* MatchRecord(const nlohmann::json& body);

} // namespace TQNetWork
