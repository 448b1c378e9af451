/*
 * Compares the installed version with the configured one as plain floating-point numbers, both
 * read afresh at each call.
 */
#include "screens/update_controller.h"

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "services/remote_config_manager.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <string>

using services::RemoteConfigManager;

namespace screens {

// Commas turn into points before parsing, so "1,5" and "1.5" both give 1.5. Text that does not
// parse gives 0.
float UpdateController::ParseVersion(std::string_view text) {
    std::string dotted(text);
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    // Several dots or letters make no single number: such a version never asks for an update.
    return static_cast<float>(RW::Utilities::ParseDouble(dotted).value_or(0.0));
}

float UpdateController::VersionCurrent() {
    return ParseVersion(engine::Device::AppVersion());
}

float UpdateController::VersionNew() {
    return RemoteConfigManager::Config().data.Version();
}

bool UpdateController::IsUpdate() {
    float current = VersionCurrent(), latest = VersionNew();
    engine::Log::Info("Ver current: ", current, "/ Ver new: ", latest);
    // Strictly less: 1.2 against 1.3 is true, equal versions are not.
    return current < latest;
}

} // namespace screens
