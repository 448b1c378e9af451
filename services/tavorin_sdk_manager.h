#pragma once
// TavorinSDKManager: reads the per-application SDK records from an XML file below the data directory,
// "TavorinSDK/Resources/Data/sdkconfig.xml", and picks the record of this application. Nothing calls it
// while the game runs: the game reads the ConfigSDK asset instead.
//
//   <TQData><gameData>
//     <GameData><pkgName>com.example</pkgName><mediationConfig><sdkKey>…</sdkKey>…</mediationConfig>…</GameData>
//   </gameData></TQData>
//
// Each part's fields are elements named as in config_sdk.h; lists hold <string> elements.

#include "services/config_sdk.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

/// One application's record in the XML file.
struct GameData : TQSDkConfig {
    std::string pkgName;
};

/// The whole XML file.
struct TQData {
    std::vector<GameData> gameData;
};

/// The XML reader.
class TavorinSDKManager {
public:
    /// Relative path of the file below the data directory.
    static constexpr const char* kFile = "TavorinSDK/Resources/Data/sdkconfig.xml";

    /// Parses the file's text; nullopt (and a warning) when it is not an SDK record list.
    static std::optional<TQData> Parse(std::string_view xml);
    /// Reads the file below the data directory and returns the record whose pkgName is the application
    /// identifier; nullopt (and a log line) when the file, or such a record, is missing.
    static std::optional<GameData> LoadConfigs();
    /// The same for a given file and application identifier.
    static std::optional<GameData> LoadConfigs(const std::filesystem::path& file, std::string_view appId);
};

} // namespace services
