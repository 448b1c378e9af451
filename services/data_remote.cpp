#include "services/data_remote.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace services {

namespace {

/// Refuses a number the field it lands in cannot hold: a remote 3e9 for an int setting would otherwise be
/// converted out of range. The whole reply is then refused and the last good configuration stays.
void CheckNumbersFit(const engine::Json& data) {
    if (!data.is_object()) return;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string_view kind = DataRemote::FieldKind(it.key());
        if (!it->is_number() || (kind != "int" && kind != "float")) continue;
        const double v = it->get<double>();
        const double limit = kind == "int" ? static_cast<double>(std::numeric_limits<int>::max())
                                           : static_cast<double>(std::numeric_limits<float>::max());
        if (!std::isfinite(v) || v > limit || v < -limit - (kind == "int" ? 1.0 : 0.0))
            throw engine::Json::out_of_range::create(406, "remote setting " + it.key() + " is out of range",
                                                     &*it);
    }
}

} // namespace

// Every remote setting, in the order the document lists them; both directions read this one list.
#define INK_REMOTE_FIELDS                                                                                    \
    SkipLevel_StepShow, Ads_TimeAutoShow_RV1, Ads_TimeAutoShow_RV3, Ads_TimeAutoShow_RV5,                    \
        ANDROID_Inter_StartShow, ANDROID_Inter_StepShow, ANDROID_Inter_TimeAutoShow, ANDROID_Push_IsShow,    \
        ANDROID_Push_StartShow, ANDROID_Push_StepShow, ANDROID_Push_LinkGame, ANDROID_Push_LinkIcon,         \
        ANDROID_Push_NameGame, ANDROID_Rate_StartShow, ANDROID_Rate_StepShow, ANDROID_Version,               \
        IOS_Inter_StartShow, IOS_Inter_StepShow, IOS_Inter_TimeAutoShow, IOS_Push_IsShow,                    \
        IOS_Push_StartShow, IOS_Push_StepShow, IOS_Push_LinkGame, IOS_Push_LinkIcon, IOS_Push_NameGame,      \
        IOS_Rate_StartShow, IOS_Rate_StepShow, IOS_Version

// The library's field helpers expect these parameter names.
void to_json(engine::Json& nlohmann_json_j, const DataRemote& nlohmann_json_t) {
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, INK_REMOTE_FIELDS))
}

void from_json(const engine::Json& nlohmann_json_j, DataRemote& nlohmann_json_t) {
    CheckNumbersFit(nlohmann_json_j);
    const DataRemote nlohmann_json_default_obj{};
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, INK_REMOTE_FIELDS))
}

#undef INK_REMOTE_FIELDS

void to_json(engine::Json& j, const RemoteConfigData& d) {
    j = engine::Json{{"code", d.code}, {"msg", d.msg}, {"data", d.data}};
}

void from_json(const engine::Json& j, RemoteConfigData& d) {
    RemoteConfigData fresh;
    fresh.code = j.value("code", std::string());
    fresh.msg = j.value("msg", std::string());
    if (j.contains("data")) fresh.data = j.at("data").get<DataRemote>();
    d = std::move(fresh);
}

std::string_view DataRemote::FieldKind(std::string_view key) {
    // Derived from the serialised form of a default object, so the table cannot drift from the fields.
    static const engine::Json defaults = DataRemote{};
    auto it = defaults.find(key);
    if (it == defaults.end()) return {};
    if (it->is_boolean()) return "bool";
    if (it->is_number_float()) return "float";
    if (it->is_number_integer()) return "int";
    return "text";
}

} // namespace services
