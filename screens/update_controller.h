#pragma once
// UpdateController: whether a newer version of the game is out. The app's own version is its version
// text read as one decimal number (commas count as decimal points); the newest version is the one the
// remote configuration in force names (0 in the built-in defaults, so no update is due).

#include <string_view>

namespace screens {

/// The version check behind the update request.
class UpdateController {
public:
    /// The app's version as a number (0 when the text is not a single decimal number).
    static float VersionCurrent();
    /// The newest version the remote configuration names (0 when unknown).
    static float VersionNew();
    /// True when the app is older than the newest version; logs both.
    static bool IsUpdate();
    /// A version text as a number: commas read as decimal points; 0 when it is not one number.
    static float ParseVersion(std::string_view text);
};

} // namespace screens
