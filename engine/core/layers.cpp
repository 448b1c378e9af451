/*
 * Maps layer names to indices and bit masks, and back, through one settings table read on first
 * use. Lookups reach it through Get, which fills the table when the loaded flag is clear. Reload
 * only clears that flag, so the next lookup does the reading.
 */
#include "engine/core/layers.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

#include <array>

namespace engine::LayerMask {
namespace {

struct Settings {
    std::array<std::string, 32> layers;
    std::vector<std::string> tags{"Untagged"};
    bool loaded = false;
};

Settings& Get() {
    static Settings s;
    if (!s.loaded) {
        // Set before reading, so a missing or malformed document leaves the defaults in place and
        // is not tried again until Reload.
        s.loaded = true;
        s.layers = {};
        s.layers[0] = "Default";
        s.tags = {"Untagged"};
        auto text = Resources::TryLoad("Settings/Layers", typeid(TextAsset));
        if (!text) return s;
        Json doc = Json::parse(static_cast<TextAsset&>(*text).text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            Log::Error(text->File(), ": /: not valid JSON; using the default layer only");
            return s;
        }
        // The array position is the layer index; a non-string entry leaves that layer's default
        // name.
        if (doc.contains("layers") && doc["layers"].is_array())
            for (std::size_t i = 0; i < doc["layers"].size() && i < 32; ++i)
                if (doc["layers"][i].is_string()) s.layers[i] = doc["layers"][i].get<std::string>();
        if (doc.contains("tags") && doc["tags"].is_array())
            for (const Json& t : doc["tags"])
                if (t.is_string()) s.tags.push_back(t.get<std::string>());
    }
    return s;
}

} // namespace

int NameToLayer(std::string_view name) {
    const Settings& s = Get();
    // Unnamed layers hold "", so an empty name must not match them. The lowest index wins among
    // duplicates.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && s.layers[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Get().layers[static_cast<std::size_t>(layer)];
}

namespace {
// Names at layers 0 and 3 give 1 | 8 = 9. Unknown names are skipped because shifting by -1 is
// undefined.
template <class Names> std::uint32_t MaskOf(const Names& names) {
    std::uint32_t mask = 0;
    for (const auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}
} // namespace

std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
    return MaskOf(names);
}

std::uint32_t GetMask(const std::vector<std::string>& names) {
    return MaskOf(names);
}

const std::vector<std::string>& Tags() {
    return Get().tags;
}

void Reload() {
    Get().loaded = false;
}

} // namespace engine::LayerMask
