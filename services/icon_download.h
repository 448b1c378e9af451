#pragma once
// Promotion icons from the network into the interface: a picture is downloaded, decoded and, when it
// arrives while its image still exists, shown there as a sprite covering the whole picture. Addresses
// that are not http(s) are refused and logged; a failed download leaves the image as it was.
//
// A picture is fetched once per run and kept in memory; its bytes are also kept on disk (the data
// directory's cache/icons, by address, with the reply's validator), so a later run asks the server only
// whether it changed (If-None-Match / If-Modified-Since) and, offline, shows the copy it has. Reading,
// writing and decoding the bytes happen on a worker thread: a large icon costs the frame loop no more
// than handing its pixels to the renderer.

#include "engine/core/object.h"
#include "engine/ui/image.h"

#include <filesystem>
#include <string>

namespace services {

/// Downloads the picture at `url` into `target` (`what` names it in log lines).
void DownloadIconInto(engine::Ref<engine::ui::Image> target, const std::string& url, const std::string& what);

/// The folder of the icons kept on disk.
std::filesystem::path IconCacheDir();

/// Forgets the icons kept in memory (a new run); those on disk stay.
void ForgetIcons();

} // namespace services
