#pragma once
// NetMonobehavior: the services' HTTP component, a persistent single instance. When it starts it starts
// the event log (user notice, then the one remote-configuration fetch of the run). Requests go through
// the engine's non-blocking client, so none of them ever holds up a frame; with the device offline they
// are not sent at all. Every failure is logged once, in one line, with secrets masked.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/net/http.h"

#include <functional>
#include <string>

namespace services {

/// The environment a remote-configuration request names.
enum class Evironment { RELEASED = 0, DEV = 1 };

/// The services' HTTP component.
class NetMonobehavior : public engine::Component {
public:
    /// Seconds a request may take.
    static constexpr double kTimeoutSeconds = 5.0;
    /// The largest reply accepted.
    static constexpr std::size_t kMaxReplyBytes = 256 * 1024;

    /// The live instance, or nullptr.
    static NetMonobehavior* Instance() { return instance.Get(); }

    /// GETs the remote configuration; `success` gets the body of a 2xx reply, `error` the failure text.
    void LoadEvent(const std::string& keyValue = "",
                   std::function<void(const std::string&)> callbackSuccess = {},
                   std::function<void(const std::string&)> callbackError = {});
    /// One GET, with the access key only when `isRequireKey` (the remote configuration; never the
    /// more-games list or icons); the callbacks get the finished request. The HTTP client logs nothing
    /// of it: the caller reports a failure itself, in one line.
    static engine::HttpRequest Get(const std::string& url, engine::HttpCallback callbackSuccess,
                                   engine::HttpCallback callbackFail, bool isRequireKey = false);
    /// How a request failed, for that line: "HTTP 404", or the error kind and what went wrong.
    static std::string DescribeFailure(const engine::HttpResponse& response);
    /// One JSON POST; the access key goes along only when `isRequireKey`, and `idempotencyKey`, when not
    /// empty, in the Idempotency-Key header. `callbackDone` gets every outcome, a failure included; any
    /// status is logged as a response. Offline nothing is sent and the handle is done at once.
    static engine::HttpRequest Post(const std::string& uri, const std::string& data,
                                    bool isRequireKey = false, engine::HttpCallback callbackDone = {},
                                    const std::string& idempotencyKey = {});

    Evironment eviroment = Evironment::RELEASED;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Gives the outbox its last second to drain.
    void OnApplicationQuit() override;

private:
    static inline engine::Ref<NetMonobehavior> instance;
};

} // namespace services
