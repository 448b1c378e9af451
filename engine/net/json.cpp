/*
 * Checks a text's nesting in one pass before nlohmann-json builds a document from it, then turns a
 * parse exception into an empty result and a warning.
 */
#include "engine/net/json.h"

namespace engine {

bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // With limit 2, "[[[" returns at its third bracket.
            if (++depth > limit) return true;
        } else if (ch == ']' || ch == '}') {
            // Bracket kinds are not matched and depth may drop below zero; the parser refuses such
            // text afterwards.
            --depth;
        }
    }
    return false;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what) {
    if (NestsDeeperThan(text)) {
        Log::Warning("JSON refused (", what, "): nested deeper than ", kMaxJsonNesting, " levels");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Log::Warning("JSON refused (", what, "): ", error.what());
        return std::nullopt;
    }
}

} // namespace engine
