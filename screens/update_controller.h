#pragma once
// UpdateController: whether a newer version of the game is out. The app's own version is its version
// text read as one decimal number (commas count as decimal points); the newest version comes from the
// remote configuration through the reader the services install (0 until then, so no update is due).

#include <functional>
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
    /// Installs where the newest version is read (empty: 0).
    static void SetVersionNewReader(std::function<float()> reader);
};

} // namespace screens
