#pragma once
// Writing a whole file the player or a script named (a report, a screenshot): the bytes go to a new
// file beside it, which then replaces it in one rename, so a reader never sees half a file. Only a
// regular file is ever replaced: a name that is a link, a device, a fifo or a folder is refused, so
// `--report /dev/null` cannot turn a device into a file. Nothing is left behind when writing fails.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` as the whole of `file`; false with `error` set (the file untouched) when `file` exists
/// as anything but a regular file or when the bytes cannot all be written (a full disk, no permission).
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

} // namespace engine
