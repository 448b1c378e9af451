#pragma once
// A file that is not a regular file, made inside a test's own folder: a character device with the null
// device's numbers when the tests run as root, a fifo otherwise. Tests that check a writer refuses to
// replace a device aim it at one of these, never at the machine's /dev/null: a writer with the fault
// under test would replace the real device for every process on the machine.

#include <filesystem>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace support {

/// Makes the stand-in device at `path`; returns `path`.
inline std::filesystem::path MakeDeviceNode(const std::filesystem::path& path) {
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) mkfifo(path.c_str(), 0600);
    return path;
}

} // namespace support
