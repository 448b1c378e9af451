/*
 * Builds the services' GET and POST requests and turns their outcomes into callbacks and log
 * lines. LoadEvent composes the configuration address, checks reachability and goes through Get,
 * while Post checks reachability itself. Lifecycle methods act only for the component held in the
 * shared instance reference, so a surplus copy neither starts the event log nor drains the outbox.
 */
#include "services/net_monobehavior.h"

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/device/reachability.h"
#include "engine/net/secrets.h"
#include "services/config_sdk.h"
#include "services/event_outbox.h"
#include "services/log_manager.h"
#include "services/vsdk_singleton.h"

using toolkit::ClaimPersistentInstance;

namespace services {

namespace {

// Offline the request is not made at all; the caller hears it as a failure, logged once.
bool Offline(const std::string& url) {
    if (engine::Device::IsReachable(url)) return false;
    engine::Log::Warning(engine::Secrets::RedactUrl(url), ": offline, not sent");
    return true;
}

} // namespace

void NetMonobehavior::Awake() {
    ClaimPersistentInstance(instance, this);
}

void NetMonobehavior::Start() {
    if (instance.Get() == this) LogManager::Start();
}

void NetMonobehavior::OnApplicationQuit() {
    if (instance.Get() == this) EventOutbox::Instance().DrainAtQuit();
}

void NetMonobehavior::OnDestroy() {
    // A surplus copy that dies must leave the reference to the live component alone.
    if (instance.Get() == this) instance.Reset();
}

// Reachability is tested here and not through Offline, which writes its own log line; this way an
// offline start reaches callbackError like any other failure and is reported once.
void NetMonobehavior::LoadEvent(const std::string& keyValue,
                                std::function<void(const std::string&)> callbackSuccess,
                                std::function<void(const std::string&)> callbackError) {
    std::string url = ConfigSdk::endpoints().remoteConfigUrl +
                      "/api/remote_config.jsp?player_id=" + engine::Device::InstallId();
    // The key is appended as given, so it must already be fit for a URL; "abc" adds "&key=abc"
    // between the player id and the environment.
    if (!keyValue.empty()) url += "&key=" + keyValue;
    url += eviroment == Evironment::DEV ? "&environment=DEV" : "&environment=RELEASED";
    engine::Log::Info("_url: ", engine::Secrets::RedactUrl(url));
    // Captures copies, since a failed request can call this after LoadEvent has returned and its
    // arguments are gone.
    auto fail = [callbackError, url](const std::string& text) {
        // One line per failure, "url: what went wrong": the error callback's when there is one.
        if (callbackError)
            callbackError(engine::Secrets::RedactUrl(url) + ": " + text);
        else
            engine::Log::Warning(engine::Secrets::RedactUrl(url), ": ", text);
    };
    if (!engine::Device::IsReachable(url)) {
        fail("offline, not sent");
        return;
    }
    Get(
        url,
        [callbackSuccess](const engine::HttpResponse& response) {
            if (callbackSuccess) callbackSuccess(response.body);
            engine::Log::Info("Response-Get: ", engine::Secrets::RedactText(response.body), " ");
        },
        [fail](const engine::HttpResponse& response) { fail(DescribeFailure(response)); }, true);
}

// A status wins over the error kind. Without one, a message that is empty or merely repeats the
// kind is left out, so the line never says the same thing twice.
std::string NetMonobehavior::DescribeFailure(const engine::HttpResponse& response) {
    if (response.HasStatus()) return "HTTP " + std::to_string(response.status);
    std::string kind(engine::HttpErrorName(response.error));
    return response.message.empty() || response.message == kind ? kind : kind + ": " + response.message;
}

// Makes no reachability check of its own, unlike Post; LoadEvent does that before it calls.
engine::HttpRequest NetMonobehavior::Get(const std::string& url, engine::HttpCallback callbackSuccess,
                                         engine::HttpCallback callbackFail, bool isRequireKey) {
    engine::HttpRequestDef def;
    def.url = url;
    if (isRequireKey) def.headers = {{"access-key", ConfigSdk::endpoints().accessKey}};
    def.timeoutSeconds = kTimeoutSeconds;
    def.maxBodyBytes = kMaxReplyBytes;
    def.logOutcome = false;
    return engine::HttpClient::Instance().Send(std::move(def),
                                               [callbackSuccess, callbackFail](const auto& response) {
                                                   // The braces matter: without them the else would
                                                   // pair with the inner if, so a success without
                                                   // callbackSuccess would run callbackFail and real
                                                   // failures would be dropped.
                                                   if (response.IsSuccess()) {
                                                       if (callbackSuccess) callbackSuccess(response);
                                                   } else if (callbackFail)
                                                       callbackFail(response);
                                               });
}

engine::HttpRequest NetMonobehavior::Post(const std::string& uri, const std::string& data, bool isRequireKey,
                                          engine::HttpCallback callbackDone,
                                          const std::string& idempotencyKey) {
    // Both early exits return an empty handle and do not call callbackDone. The empty address is
    // tested first, so it is dropped without the offline log line.
    if (uri.empty() || Offline(uri)) return {};
    engine::HttpRequestDef def;
    def.method = engine::HttpMethod::Post;
    def.url = uri;
    def.body = data;
    def.headers = {{"Accept", "text/json"}, {"Content-Type", "application/json"}};
    // The optional headers are appended after the list assignment above, which would otherwise
    // wipe them.
    if (isRequireKey) def.headers.emplace_back("access-key", ConfigSdk::endpoints().accessKey);
    if (!idempotencyKey.empty()) def.headers.emplace_back(EventOutbox::kKeyHeader, idempotencyKey);
    def.chunkedUpload = true;
    def.timeoutSeconds = kTimeoutSeconds;
    def.maxBodyBytes = kMaxReplyBytes;
    return engine::HttpClient::Instance().Send(std::move(def), [callbackDone](const auto& response) {
        // A transfer that failed is already logged, once, by the HTTP client. Any status counts as a
        // response, 500 included: the record was delivered and answered.
        if (response.HasStatus())
            engine::Log::Info("Response-Send: ", engine::Secrets::RedactText(response.body), " ");
        // Outside the status test, so a transfer that got no answer is reported to the caller too.
        if (callbackDone) callbackDone(response);
    });
}

} // namespace services
