#pragma once
// Promotion icons from the network into the interface: a picture is downloaded, decoded and, when it
// arrives while its image still exists, shown there as a sprite covering the whole picture. Addresses
// that are not http(s) are refused and logged; a failed download leaves the image as it was.

#include "engine/core/object.h"
#include "engine/ui/image.h"

#include <string>

namespace services {

/// Downloads the picture at `url` into `target` (`what` names it in log lines).
void DownloadIconInto(engine::Ref<engine::ui::Image> target, const std::string& url, const std::string& what);

} // namespace services
