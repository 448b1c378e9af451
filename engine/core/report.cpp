/*
 * Gathers JSON values from callbacks stored by key and writes them to a file as one object. The
 * callbacks run only when the report is built, so it shows the state at that moment.
 */
#include "engine/core/report.h"

#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine::Report {
namespace {
std::map<std::string, std::function<Json()>>& Providers() {
    static std::map<std::string, std::function<Json()>> providers;
    return providers;
}
} // namespace

void SetProvider(const std::string& key, std::function<Json()> provider) {
    Providers()[key] = std::move(provider);
}
void RemoveProvider(const std::string& key) {
    Providers().erase(key);
}

Json Build() {
    Json out = Json::object();
    // Runs in key order while walking the map, so a provider must not remove its own entry.
    for (auto& [key, provider] : Providers())
        out[key] = provider();
    return out;
}

bool WriteTo(const std::string& file) {
    // Written beside the target first, so a failed write leaves an earlier report untouched.
    std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("Report: cannot write ", file);
            return false;
        }
        out << Build().dump(2) << "\n";
        if (!out) {
            Log::Error("Report: cannot write ", file);
            return false;
        }
    }
    // The block above has closed the stream, so the text is flushed before the rename.
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        Log::Error("Report: cannot move the report into ", file);
        return false;
    }
    return true;
}

} // namespace engine::Report
