#pragma once
// The analytics SDK stand-in, with its push messaging. Events go to "analytics.jsonl" in the data
// directory, one line each: {"time": ms since 1970 (UTC), "event": name, "params": {...}}.
//
// Like the SDK it stands in for, the dependency check answers on a worker thread: the callback runs on
// that thread and the caller must hand the answer to its own thread before acting on it.

#include "engine/core/fields.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdk {

/// The answer of the dependency check.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdating, UnavailableOther };
/// The status as the SDK names it ("Available", ...).
std::string_view DependencyStatusName(DependencyStatus status);

/// One event parameter: a name and a JSON value (text, integer or double).
using AnalyticsParameter = std::pair<std::string, Json>;

/// A push message as messaging delivers it.
struct PushMessage {
    std::string from, link, title, body;
    bool hasNotification = false;
    std::vector<std::pair<std::string, std::string>> data;
};

namespace Analytics {

/// Checks (and fixes) the SDK's dependencies; `answer` runs on a worker thread once the check is done.
void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);
/// Makes later dependency checks answer `status` (tests; Available by default).
void SetDependencyAnswer(DependencyStatus status);
/// Switches event collection on or off (off until switched on).
void SetAnalyticsCollectionEnabled(bool enabled);
/// True while collection is on.
bool IsCollectionEnabled();
/// Records an event with its parameters in order; dropped while collection is off.
void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
/// Waits for every dependency check still running (tests, quitting).
void JoinWorkers();

} // namespace Analytics

namespace Messaging {

/// Registers for a device token; `onToken` and `onMessage` run on the caller's thread.
void Initialise(std::function<void(const std::string&)> onToken,
                std::function<void(const PushMessage&)> onMessage);
/// Forgets the handlers.
void Shutdown();
/// Delivers a message to the handler as if one had arrived (developer tools and tests).
void Deliver(const PushMessage& message);

} // namespace Messaging
} // namespace engine::sdk
