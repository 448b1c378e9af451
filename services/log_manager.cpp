/*
 * Fills event-log records from the caller's values and hands them on for delivery. The ad, level
 * and resource records and the user notice copy country, version and platform from NetManager as
 * they are made, while the first-open record asks the device directly. Start opens the log before
 * it builds the notice, and requests the remote configuration last.
 */
#include "services/log_manager.h"

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/net/secrets.h"
#include "services/config_sdk.h"
#include "services/net_manager.h"
#include "toolkit/rw_player_prefs.h"

namespace services {

using RW::Tools::RWPlayerPrefs;
using TQNetWork::NetManager;

namespace {

// Works only for records with all three members; CSFirstOpenLog has no country, so it is filled by
// hand.
template <class Record> void CopyDevice(Record& record) {
    const NetManager& net = NetManager::Instance();
    record.country = net.country;
    record.version = net.version;
    record.platform = net.platform;
}

} // namespace

void LogManager::Start() {
    std::string url = ConfigSdk::endpoints().eventLogUrl + "?apikey=" + ConfigSdk::reportConfigs();
    engine::Log::Info("Start Connect With: ", engine::Secrets::RedactUrl(url));
    NetManager::Instance().Start(url);
    // This overload queues the body in EventOutbox with the access key instead of passing the
    // record to NetManager.
    MakeNotifyUser().Send(ConfigSdk::endpoints().remoteApiUrl + "/api/user.jsp", true);
    NetManager::Instance().LoadRemoteConfig("");
}

TQNetWork::CSNotifyUser LogManager::MakeNotifyUser() {
    TQNetWork::CSNotifyUser notice;
    std::string id = engine::Device::InstallId();
    // Joins the time and the install id without a separator: 1700000000000 and "ab12" give
    // "1700000000000ab12".
    notice.request_id = std::to_string(TQNetWork::LocalClientTime()) + id;
    notice.player_id = id;
    notice.player_name = id;
    CopyDevice(notice);
    notice.timezone = engine::Device::TimeZoneName();
    return notice;
}

void LogManager::LogAds(TQNetWork::AdsType type, const std::string& adWhere, int level) {
    // Members left unset, such as sessionId and adId, still post as empty strings, because
    // AddFields writes the whole field list.
    TQNetWork::CSAdLog record;
    record.type = TQNetWork::Name(type);
    record.adWhere = adWhere;
    record.level = level;
    CopyDevice(record);
    record.Send();
}

void LogManager::LogLevel(int level, TQNetWork::LevelDifficulty difficulty, int duration,
                          TQNetWork::PassLevelStatus status, const std::string& where) {
    TQNetWork::CSLevelLog record;
    record.level = level;
    record.difficulty = TQNetWork::LowerName(difficulty);
    record.duration = duration;
    record.status = TQNetWork::LowerName(status);
    record.where = where;
    CopyDevice(record);
    record.Send();
}

void LogManager::LogResource(TQNetWork::FlowType flowType, TQNetWork::CurrencyType currency, int amount,
                             const std::string& where, int level) {
    TQNetWork::CSResourceLog record;
    record.flowType = TQNetWork::Name(flowType);
    record.itemType = where;
    record.currency = TQNetWork::Name(currency);
    record.amount = amount;
    record.level = level;
    CopyDevice(record);
    record.Send();
}

void LogManager::LogFirstOpen() {
    engine::Log::Info("LogFirstOpen");
    if (RWPlayerPrefs::GetInt("logFirstOpenGame", 0) != 0) return;
    // Stored before the record is sent, so a later call returns above whatever became of the send.
    RWPlayerPrefs::SetInt("logFirstOpenGame", 1);
    TQNetWork::CSFirstOpenLog record;
    record.userId = engine::Device::InstallId();
    record.gameId = engine::Device::AppId();
    record.platform = engine::Device::Platform();
    record.version = engine::Device::AppVersion();
    record.Send();
}

} // namespace services
