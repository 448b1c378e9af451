#pragma once
// The records of the server event log. Each posts as the JSON object of its fields: clientTime first,
// then the fields in the order declared here; integers as numbers, texts as strings. A record's event
// name (GetEvent) names its kind but is not part of the body. RecordShapes() lists every record's
// fields with their JSON kinds; the services server validates what it receives against it.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

/// An advertisement opportunity or request.
class CSAdLog final : public CSMessage {
public:
    std::string_view GetEvent() const override { return CoreEvents::CS_AD_LOG; }
    std::string_view TypeName() const override { return "CSAdLog"; }
    std::string sessionId, type, adId, adSource, adName, adWhere;
    int level = 0;
    std::string country, version, platform;

protected:
    void AddFields(OrderedJson& body) const override;
};

/// A level played to its end.
class CSLevelLog final : public CSMessage {
public:
    std::string_view GetEvent() const override { return CoreEvents::CS_LEVEL_LOG; }
    std::string_view TypeName() const override { return "CSLevelLog"; }
    int level = 0;
    std::string difficulty;
    int duration = 0;
    std::string status, where, country, version, platform;

protected:
    void AddFields(OrderedJson& body) const override;
};

/// A currency earned or spent.
class CSResourceLog final : public CSMessage {
public:
    std::string_view GetEvent() const override { return CoreEvents::CS_RESOURCE_LOG; }
    std::string_view TypeName() const override { return "CSResourceLog"; }
    std::string flowType, itemType, itemId, currency;
    int amount = 0, level = 0;
    std::string country, version, platform;

protected:
    void AddFields(OrderedJson& body) const override;
};

/// How long the game took to load.
class CSLoadGameLog final : public CSMessage {
public:
    std::string_view GetEvent() const override { return CoreEvents::CS_LOAD_GAME_LOG; }
    std::string_view TypeName() const override { return "CSLoadGameLog"; }
    std::int64_t timeLoadGame = 0;
    int level = 0;

protected:
    void AddFields(OrderedJson& body) const override;
};

/// An advertisement's later status.
class CSUpdateAdLog final : public CSMessage {
public:
    std::string_view GetEvent() const override { return CoreEvents::CS_UPDATE_AD_LOG; }
    std::string_view TypeName() const override { return "CSUpdateAdLog"; }
    std::string sessionId, status;

protected:
    void AddFields(OrderedJson& body) const override;
};

/// The notice about the player sent to the remote API at start-up.
class CSNotifyUser final : public CSMessage {
public:
    std::string_view TypeName() const override { return "CSNotifyUser"; }
    std::string request_id, player_id, player_name, version, platform, country, timezone;

protected:
    void AddFields(OrderedJson& body) const override;
};

/// The first start after installation.
class CSFirstOpenLog final : public CSMessage {
public:
    std::string_view TypeName() const override { return "CSFirstOpenLog"; }
    std::string userId, gameId, platform, version, eventType = "firstOpen";

protected:
    void AddFields(OrderedJson& body) const override;
};

/// JSON kinds of record fields.
enum class FieldKind { Text, Int };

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
