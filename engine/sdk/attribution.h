#pragma once
// The attribution SDK stand-in. Events go to "attribution.jsonl" in the data directory, one line each:
// {"time": ms since 1970 (UTC), "event": name, "values": {...}}. The developer key is kept in memory
// only; it is never written to the sink or the log.

#include "engine/core/fields.h"

#include <map>
#include <string>
#include <string_view>

namespace engine::sdk::Attribution {

/// Starts the SDK with the build's developer key.
void Initialise(std::string devKey);
/// True once Initialise ran with a non-empty key.
bool IsInitialised();
/// Records an event with its values.
void TrackEvent(std::string_view name, const std::map<std::string, std::string>& values = {});

} // namespace engine::sdk::Attribution
