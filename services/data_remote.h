#pragma once
// DataRemote: the values the remote configuration tunes, named as their JSON keys, with the built-in
// defaults a new object carries. RemoteConfigData is the whole reply (and the cached document):
// {"code": text, "msg": text, "data": {…}}. Keys are matched exactly; a missing key keeps its default.
// A value its field cannot hold (a wrong kind, a number out of range) is dropped with one line naming the
// key, and that field keeps the value it had; only a reply that is not JSON at all is refused whole.

#include "engine/core/fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace services {

/// Remote configuration values.
struct DataRemote {
    int SkipLevel_StepShow = 2;
    int Ads_TimeAutoShow_RV1 = 30;
    int Ads_TimeAutoShow_RV3 = 50;
    int Ads_TimeAutoShow_RV5 = 70;
    int ANDROID_Inter_StartShow = 1;
    int ANDROID_Inter_StepShow = 1;
    int ANDROID_Inter_TimeAutoShow = 1;
    bool ANDROID_Push_IsShow = false;
    int ANDROID_Push_StartShow = 10;
    int ANDROID_Push_StepShow = 5;
    std::string ANDROID_Push_LinkGame;
    std::string ANDROID_Push_LinkIcon;
    std::string ANDROID_Push_NameGame;
    int ANDROID_Rate_StartShow = 9;
    int ANDROID_Rate_StepShow = 5;
    float ANDROID_Version = 0;
    int IOS_Inter_StartShow = 1;
    int IOS_Inter_StepShow = 1;
    int IOS_Inter_TimeAutoShow = 1;
    bool IOS_Push_IsShow = false;
    int IOS_Push_StartShow = 10;
    int IOS_Push_StepShow = 5;
    std::string IOS_Push_LinkGame;
    std::string IOS_Push_LinkIcon;
    std::string IOS_Push_NameGame;
    int IOS_Rate_StartShow = 9;
    int IOS_Rate_StepShow = 5;
    float IOS_Version = 0;

    int SkipLevelStepShow() const { return SkipLevel_StepShow; }
    int TimeAutoShowRewardVideo1() const { return Ads_TimeAutoShow_RV1; }
    int TimeAutoShowRewardVideo3() const { return Ads_TimeAutoShow_RV3; }
    int TimeAutoShowRewardVideo5() const { return Ads_TimeAutoShow_RV5; }
    int InterStartShow() const { return ANDROID_Inter_StartShow; }
    int InterStepShow() const { return ANDROID_Inter_StepShow; }
    int InterTimeAutoShow() const { return ANDROID_Inter_TimeAutoShow; }
    bool PushIsShow() const { return ANDROID_Push_IsShow; }
    int PushStartShow() const { return ANDROID_Push_StartShow; }
    int PushStepShow() const { return ANDROID_Push_StepShow; }
    const std::string& PushLinkGame() const { return ANDROID_Push_LinkGame; }
    const std::string& PushLinkIcon() const { return ANDROID_Push_LinkIcon; }
    const std::string& PushNameGame() const { return ANDROID_Push_NameGame; }
    int RateStartShow() const { return ANDROID_Rate_StartShow; }
    int RateStepShow() const { return ANDROID_Rate_StepShow; }
    float Version() const { return ANDROID_Version; }

    /// The JSON type of a field ("int", "bool", "float", "text"), or empty for an unknown key.
    static std::string_view FieldKind(std::string_view key);
};

/// The reply of the remote-configuration service and the cached document.
struct RemoteConfigData {
    std::string code;
    std::string msg;
    DataRemote data;
};

void to_json(engine::Json& j, const DataRemote& d);
void from_json(const engine::Json& j, DataRemote& d);
void to_json(engine::Json& j, const RemoteConfigData& d);
void from_json(const engine::Json& j, RemoteConfigData& d);

/// Reads a reply or a cached document over `current`: missing settings take their defaults, bad ones keep
/// `current`'s; nullopt (and a warning naming `what`) when the text is not a JSON object.
std::optional<RemoteConfigData> ReadRemoteConfig(std::string_view text, const RemoteConfigData& current,
                                                 std::string_view what);

} // namespace services
