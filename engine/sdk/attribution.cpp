/*
 * Writes attribution events as timestamped JSON lines through one process-wide state, which also
 * holds the developer key. The key only decides what IsInitialised answers; TrackEvent does not
 * consult it.
 */
#include "engine/sdk/attribution.h"

#include "engine/sdk/jsonl_sink.h"

#include <chrono>

namespace engine::sdk::Attribution {
namespace {

struct AttributionState {
    std::string devKey;
    JsonlSink sink{"attribution.jsonl"};
};

AttributionState& GetState() {
    static AttributionState state;
    return state;
}

} // namespace

void Initialise(std::string devKey) {
    // A later call replaces the key, and an empty one makes IsInitialised false again.
    GetState().devKey = std::move(devKey);
}

bool IsInitialised() {
    return !GetState().devKey.empty();
}

void TrackEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    using namespace std::chrono;
    long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    Json fields = Json::object();
    for (const auto& [key, value] : values)
        fields[key] = value;
    GetState().sink.Append(Json{{"time", now}, {"event", name}, {"values", fields}});
}

} // namespace engine::sdk::Attribution
