/*
 * Moves data two ways: outgoing records are serialised and handed to the outbox, and a fetched
 * configuration body becomes the live configuration. LoadRemoteConfig passes the request to the
 * HTTP component, whose outcome comes back through CallbackSuccess or CallbackFail. Subscribers of
 * OnCallback hear only of a reply that was parsed and stored.
 */
#include "services/net_manager.h"

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/net/json.h"
#include "engine/net/secrets.h"
#include "services/event_outbox.h"
#include "services/messages.h"
#include "services/net_monobehavior.h"
#include "services/remote_config_manager.h"
#include "toolkit/date_time.h"

using services::NetMonobehavior;
using services::ReadRemoteConfig;
using services::RemoteConfigData;
using services::RemoteConfigManager;

namespace TQNetWork {

NetManager& NetManager::Instance() {
    static NetManager manager;
    return manager;
}

void NetManager::Start(const std::string& url) {
    uri = url;
    platform = "android";
    version = engine::Device::AppVersion();
    country = engine::Device::Region();
    // What an earlier run could not deliver goes first.
    services::EventOutbox::Instance().Drain();
}

void NetManager::Send(const CSMessage& message) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw.
    std::string body =
        message.ToJson().dump(-1, ' ', false, TQNetWork::OrderedJson::error_handler_t::replace);
    engine::Log::Warning(RW::Utilities::DateTime::Now().ToString());
    engine::Log::Warning(message.TypeName());
    // Must precede Add, because std::move gives the text away; only the log gets the masked form.
    engine::Log::Warning(engine::Secrets::RedactText(body));
    services::EventOutbox::Instance().Add(std::move(body));
}

void NetManager::LoadRemoteConfig(const std::string& keyValue) {
    NetMonobehavior* net = NetMonobehavior::Instance();
    // With no live component the fetch is skipped and neither callback runs.
    if (!net) return;
    net->LoadEvent(
        keyValue, [this](const std::string& body) { CallbackSuccess(body); },
        [this](const std::string& body) { CallbackFail(body); });
}

void NetManager::CallbackSuccess(const std::string& body) {
    // A plain text search, so "data" may stand anywhere in the body.
    if (body.empty() || body.find("data") == std::string::npos) return;
    engine::Log::Info("---------------callback true");
    auto config = ReadRemoteConfig(body, RemoteConfigManager::Config(), "remote configuration reply");
    if (!config) return;
    // Stored before the event is raised: QN_Interface::DoneRemoteSettings reads Config() in its
    // handler and would otherwise copy the old values.
    RemoteConfigManager::SetConfig(*config);
    OnCallback.Raise();
    services::EventOutbox::Instance().Drain(); // the services answer again: what waits can go
}

void NetManager::CallbackFail(const std::string& body) {
    engine::Log::Warning("failed remote callback: ", engine::Secrets::RedactText(body));
}

// OnCallback is static, so its subscribers survive a reset.
void NetManager::Reset() {
    *this = NetManager{};
}

} // namespace TQNetWork
