// JSON from the network (the remote configuration and other service replies) and the advertisement
// network's settings document: any text is refused with a warning, or read into the value kinds a
// configuration holds.

#include "engine/core/log.h"
#include "engine/net/json.h"
#include "engine/sdk/ad_network_settings.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// A configuration record as the services read one: every field optional, defaults kept on a mismatch.
struct Config {
    int startShow = 1;
    int stepShow = 1;
    float timeAutoShow = 1;
    double version = 0;
    bool enabled = false;
    std::string url;
    std::vector<int> levels;
};

template <class T> void Field(const nlohmann::json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (auto value = engine::JsonTo<T>(*it, key)) out = *value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    auto doc = engine::ParseJson({reinterpret_cast<const char*>(data), size}, "fuzz reply");
    if (doc) (void)engine::sdk::AdNetworkSettings::FromJson(*doc, "fuzz settings");
    if (doc && doc->is_object()) {
        Config config;
        Field(*doc, "ANDROID_Inter_StartShow", config.startShow);
        Field(*doc, "ANDROID_Inter_StepShow", config.stepShow);
        Field(*doc, "ANDROID_Inter_TimeAutoShow", config.timeAutoShow);
        Field(*doc, "ANDROID_Version", config.version);
        Field(*doc, "enabled", config.enabled);
        Field(*doc, "url", config.url);
        Field(*doc, "levels", config.levels);
        (void)engine::JsonTo<std::map<std::string, nlohmann::json>>(*doc, "record");
        (void)doc->dump();
    }
    engine::Log::Clear();
    return 0;
}
