#pragma once
// The names of the stored preferences. Only `key` is a prefix (of the level star keys and the two skin
// indices); every other name is stored exactly as written here.

#include <string>

namespace game::progression {

/// The table of preference key names.
struct Key {
    static inline const std::string keyFirstOpenGame = "FirstOpenGame";
    static inline const std::string keyCountShowInter = "CountShowInter";
    static inline const std::string keyVideoRewardCount = "VideoRewardCount";
    static inline const std::string keyUserType = "UserType";
    static inline const std::string keySound = "Sound";
    static inline const std::string keyMusic = "Music";
    static inline const std::string keyVibrate = "Vibrate";
    static inline const std::string key = "Brizzolan/";
};

} // namespace game::progression
