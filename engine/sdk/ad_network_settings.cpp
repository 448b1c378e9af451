#include "engine/sdk/ad_network_settings.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/net/json.h"

namespace engine::sdk {
namespace {

constexpr std::array<std::string_view, 4> kSequenceKeys = {"interstitial", "rewarded", "banner", "appOpen"};

std::optional<AdLoadOutcome> OutcomeNamed(std::string_view name) {
    if (name == "fill") return AdLoadOutcome::Fill;
    if (name == "nofill") return AdLoadOutcome::NoFill;
    if (name == "fail") return AdLoadOutcome::Fail;
    return std::nullopt;
}

template <class T> bool ReadNumber(const Json& doc, const char* key, T& out, std::string& error) {
    if (!doc.contains(key)) return true;
    if (!doc[key].is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = doc[key].get<T>();
    return true;
}

bool ReadBool(const Json& doc, const char* key, bool& out, std::string& error) {
    if (!doc.contains(key)) return true;
    if (!doc[key].is_boolean()) {
        error = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = doc[key].get<bool>();
    return true;
}

bool ReadText(const Json& doc, const char* key, std::string& out, std::string& error) {
    if (!doc.contains(key)) return true;
    if (!doc[key].is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = doc[key].get<std::string>();
    return true;
}

} // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::Banner:
        return "BANNER";
    case AdFormat::AppOpen:
        return "APPOPEN";
    }
    return "INTER";
}

std::optional<AdNetworkSettings> AdNetworkSettings::FromJson(const Json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "the settings must be a JSON object";
        return std::nullopt;
    }
    AdNetworkSettings s;
    bool ok = ReadNumber(doc, "fillRate", s.fillRate, error) &&
              ReadNumber(doc, "loadDelaySeconds", s.loadDelaySeconds, error) &&
              ReadNumber(doc, "adSeconds", s.adSeconds, error) &&
              ReadBool(doc, "showFails", s.showFails, error) &&
              ReadBool(doc, "autoClose", s.autoClose, error) &&
              ReadNumber(doc, "bannerHeight", s.bannerHeight, error) &&
              ReadNumber(doc, "revenue", s.revenue, error) && ReadText(doc, "platform", s.platform, error) &&
              ReadText(doc, "network", s.network, error) && ReadNumber(doc, "seed", s.seed, error);
    if (!ok) return std::nullopt;
    if (s.fillRate < 0 || s.fillRate > 1 || s.loadDelaySeconds < 0 || s.adSeconds < 0 || s.bannerHeight < 0 ||
        s.bannerHeight > 960) {
        error =
            "fillRate must lie in 0..1, loadDelaySeconds and adSeconds must not be negative, bannerHeight "
            "must lie in 0..960";
        return std::nullopt;
    }
    if (doc.contains("failureSequence")) {
        const Json& sequences = doc["failureSequence"];
        if (!sequences.is_object()) {
            error = "\"failureSequence\" must be an object of lists";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < kSequenceKeys.size(); ++i) {
            std::string key(kSequenceKeys[i]);
            if (!sequences.contains(key)) continue;
            if (!sequences[key].is_array()) {
                error = "\"failureSequence\"." + key + " must be a list";
                return std::nullopt;
            }
            for (const Json& entry : sequences[key]) {
                auto outcome = entry.is_string() ? OutcomeNamed(entry.get<std::string>()) : std::nullopt;
                if (!outcome) {
                    error = "\"failureSequence\"." + key + " holds " + entry.dump() +
                            ", not fill, nofill or fail";
                    return std::nullopt;
                }
                s.failureSequence[i].push_back(*outcome);
            }
        }
    }
    return s;
}

AdNetworkSettings AdNetworkSettings::Load(std::string_view resourcePath) {
    auto text = Resources::Load<TextAsset>(resourcePath);
    if (!text) return {};
    auto doc = ParseJson(text->text, resourcePath);
    std::string error;
    std::optional<AdNetworkSettings> settings = doc ? FromJson(*doc, error) : std::nullopt;
    if (!settings) {
        if (!error.empty())
            Log::Warning("Ad network settings ", resourcePath, ": ", error, "; using the defaults");
        return {};
    }
    return *settings;
}

} // namespace engine::sdk
