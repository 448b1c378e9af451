/*
 * Turns the JSON library's parse exceptions into a logged warning and nullopt, so callers only
 * test the result.
 */
#include "engine/net/json.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Log::Warning("JSON refused (", what, "): ", error.what());
        return std::nullopt;
    }
}

} // namespace engine
