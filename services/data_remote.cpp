#include "services/data_remote.h"

#include "engine/core/log.h"
#include "engine/net/json.h"

#include <nlohmann/json.hpp>

#include <type_traits>
#include <utility>

namespace services {

namespace {

std::string_view KindName(const bool*) {
    return "true or false";
}
std::string_view KindName(const int*) {
    return "whole number that fits an int";
}
std::string_view KindName(const float*) {
    return "number that fits a float";
}
std::string_view KindName(const std::string*) {
    return "text";
}

template <class T> std::optional<T> ReadValue(const engine::Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else {
        if (value.is_number() && engine::detail::NumberFits<T>(value)) return value.get<T>();
    }
    return std::nullopt;
}

/// One setting of a reply: a missing key takes the built-in default; a value the field cannot hold (a
/// wrong kind, a number out of its range) is dropped with one line naming the key, and the field keeps
/// the value it had, so one bad setting does not cost the player every other one.
template <class T> void ReadField(const engine::Json& data, const char* key, T& field, const T& fallback) {
    auto it = data.find(key);
    if (it == data.end()) {
        field = fallback;
        return;
    }
    if (std::optional<T> value = ReadValue<T>(*it)) {
        field = std::move(*value);
        return;
    }
    engine::Log::Warning("Remote setting ", key, " dropped: ",
                         it->dump(-1, ' ', false, engine::Json::error_handler_t::replace).substr(0, 80),
                         " is not a ", KindName(&field), "; it keeps ",
                         engine::Json(field).dump(-1, ' ', false, engine::Json::error_handler_t::replace));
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

// Reads into what `d` holds already: a bad setting keeps that value (the defaults, or the cached document
// when a fetched reply is read over it).
void from_json(const engine::Json& j, DataRemote& d) {
    if (!j.is_object())
        throw engine::Json::type_error::create(302, "the remote settings are not an object", &j);
    const DataRemote defaults{};
#define INK_READ_FIELD(field) ReadField(j, #field, d.field, defaults.field);
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(INK_READ_FIELD, INK_REMOTE_FIELDS))
#undef INK_READ_FIELD
}

#undef INK_REMOTE_FIELDS

void to_json(engine::Json& j, const RemoteConfigData& d) {
    j = engine::Json{{"code", d.code}, {"msg", d.msg}, {"data", d.data}};
}

void from_json(const engine::Json& j, RemoteConfigData& d) {
    if (!j.is_object()) throw engine::Json::type_error::create(302, "the reply is not an object", &j);
    RemoteConfigData fresh;
    ReadField(j, "code", fresh.code, std::string());
    ReadField(j, "msg", fresh.msg, std::string());
    if (auto data = j.find("data"); data != j.end()) {
        fresh.data = d.data;
        from_json(*data, fresh.data);
    }
    d = std::move(fresh);
}

std::optional<RemoteConfigData> ReadRemoteConfig(std::string_view text, const RemoteConfigData& current,
                                                 std::string_view what) {
    std::optional<engine::Json> value = engine::ParseJson(text, what);
    if (!value) return std::nullopt;
    RemoteConfigData read = current;
    try {
        from_json(*value, read);
    } catch (const engine::Json::exception& error) {
        engine::Log::Warning("JSON refused (", what, "): ", error.what());
        return std::nullopt;
    }
    return read;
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
