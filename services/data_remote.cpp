#include "services/data_remote.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

// The library's field helpers expect these parameter names.
void to_json(engine::Json& nlohmann_json_j, const DataRemote& nlohmann_json_t) {
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(
        NLOHMANN_JSON_TO, SkipLevel_StepShow, Ads_TimeAutoShow_RV1, Ads_TimeAutoShow_RV3,
        Ads_TimeAutoShow_RV5, ANDROID_Inter_StartShow, ANDROID_Inter_StepShow, ANDROID_Inter_TimeAutoShow,
        ANDROID_Push_IsShow, ANDROID_Push_StartShow, ANDROID_Push_StepShow, ANDROID_Push_LinkGame,
        ANDROID_Push_LinkIcon, ANDROID_Push_NameGame, ANDROID_Rate_StartShow, ANDROID_Rate_StepShow,
        ANDROID_Version, IOS_Inter_StartShow, IOS_Inter_StepShow, IOS_Inter_TimeAutoShow, IOS_Push_IsShow,
        IOS_Push_StartShow, IOS_Push_StepShow, IOS_Push_LinkGame, IOS_Push_LinkIcon, IOS_Push_NameGame,
        IOS_Rate_StartShow, IOS_Rate_StepShow, IOS_Version))
}

void from_json(const engine::Json& nlohmann_json_j, DataRemote& nlohmann_json_t) {
    const DataRemote nlohmann_json_default_obj{};
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(
        NLOHMANN_JSON_FROM_WITH_DEFAULT, SkipLevel_StepShow, Ads_TimeAutoShow_RV1, Ads_TimeAutoShow_RV3,
        Ads_TimeAutoShow_RV5, ANDROID_Inter_StartShow, ANDROID_Inter_StepShow, ANDROID_Inter_TimeAutoShow,
        ANDROID_Push_IsShow, ANDROID_Push_StartShow, ANDROID_Push_StepShow, ANDROID_Push_LinkGame,
        ANDROID_Push_LinkIcon, ANDROID_Push_NameGame, ANDROID_Rate_StartShow, ANDROID_Rate_StepShow,
        ANDROID_Version, IOS_Inter_StartShow, IOS_Inter_StepShow, IOS_Inter_TimeAutoShow, IOS_Push_IsShow,
        IOS_Push_StartShow, IOS_Push_StepShow, IOS_Push_LinkGame, IOS_Push_LinkIcon, IOS_Push_NameGame,
        IOS_Rate_StartShow, IOS_Rate_StepShow, IOS_Version))
}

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
