/*
 * Writes the bytes to a uniquely named temporary file in the target's own folder, then renames it
 * over the target. The steps share one flag: the first failure sets the error text and turns it
 * off, which skips the flush and the rename and has the temporary file unlinked at the end. The
 * descriptor is closed either way.
 */
#include "engine/core/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    struct stat info {};
    mode_t mode = 0644;
    // lstat examines a link itself, where stat would follow it and let a link to a regular file
    // pass.
    if (lstat(file.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            error = "it exists and is not a regular file";
            return false;
        }
        // mkstemp creates its file with mode 0600, so the old file's permission bits, or 0644 for
        // a new file, are applied later by fchmod.
        mode = info.st_mode & 07777;
    }
    std::string temp = file.string() + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = Reason("cannot create a file beside it");
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Reason("cannot write");
            ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    // Some file systems report a full disk only when the data is flushed.
    if (ok && fsync(fd) != 0) {
        error = Reason("cannot write");
        ok = false;
    }
    fchmod(fd, mode);
    if (close(fd) != 0 && ok) {
        error = Reason("cannot write");
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        error = Reason("cannot replace it");
        ok = false;
    }
    if (!ok) unlink(temp.c_str());
    return ok;
}

} // namespace engine
