/*
 * Keeps one process-wide state behind the Analytics and Messaging functions. A dependency check
 * starts a thread that calls back with the answer set at that moment, LogEvent turns an event into
 * a timestamped JSON line while collection is on, and Deliver hands a message to the handler that
 * Initialise stored. The mutex covers only the thread list and the answer; the switch, the sink
 * and the handlers are used without it.
 */
#include "engine/sdk/analytics.h"

#include "engine/core/log.h"
#include "engine/sdk/jsonl_sink.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace engine::sdk {
namespace {

struct AnalyticsState {
    // Destroying a std::thread that is still joinable ends the process, so threads nobody
    // collected through JoinWorkers are joined here at exit.
    ~AnalyticsState() {
        for (std::thread& worker : workers)
            if (worker.joinable()) worker.join();
    }
    std::mutex mutex; // guards workers and answer: the check runs beside the main thread
    std::vector<std::thread> workers;
    DependencyStatus answer = DependencyStatus::Available;
    bool collecting = false;
    JsonlSink sink{"analytics.jsonl"};
    std::function<void(const std::string&)> onToken;
    std::function<void(const PushMessage&)> onMessage;
};

AnalyticsState& GetState() {
    static AnalyticsState state;
    return state;
}

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace Analytics {

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    AnalyticsState& s = GetState();
    std::lock_guard lock(s.mutex);
    // Copied under the lock, so a later SetDependencyAnswer does not alter a check that has
    // already started, and the worker needs no access to the state.
    DependencyStatus status = s.answer;
    s.workers.emplace_back([status, answer = std::move(answer)] {
        if (answer) answer(status);
    });
}

void SetDependencyAnswer(DependencyStatus status) {
    std::lock_guard lock(GetState().mutex);
    GetState().answer = status;
}

void SetAnalyticsCollectionEnabled(bool enabled) {
    GetState().collecting = enabled;
}

bool IsCollectionEnabled() {
    return GetState().collecting;
}

void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    AnalyticsState& s = GetState();
    if (!s.collecting) return;
    Json params = Json::object();
    // A repeated key keeps its last value: "level" 1 followed by "level" 2 records 2.
    for (const auto& [key, value] : parameters)
        params[key] = value;
    s.sink.Append(Json{{"time", NowMs()}, {"event", name}, {"params", params}});
}

void JoinWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(GetState().mutex);
        // The list is taken out and joined without the lock, because a callback that itself calls
        // SetDependencyAnswer would otherwise wait for the mutex forever. A check started after
        // the swap is not waited for.
        workers.swap(GetState().workers);
    }
    for (std::thread& worker : workers)
        if (worker.joinable()) worker.join();
}

} // namespace Analytics

namespace Messaging {

void Initialise(std::function<void(const std::string&)> onToken,
                std::function<void(const PushMessage&)> onMessage) {
    AnalyticsState& s = GetState();
    // Both handlers are in place before the token callback runs inside this call, so `onToken` may
    // already use Deliver.
    s.onToken = std::move(onToken);
    s.onMessage = std::move(onMessage);
    // The stand-in has no push service: the device token is a fixed, harmless text.
    if (s.onToken) s.onToken("local-test-device-token");
}

void Shutdown() {
    GetState().onToken = nullptr;
    GetState().onMessage = nullptr;
}

void Deliver(const PushMessage& message) {
    // Without a handler, before Initialise or after Shutdown, the message is dropped and not kept
    // for later.
    if (GetState().onMessage) GetState().onMessage(message);
}

} // namespace Messaging
} // namespace engine::sdk
