/*
 * Hands web addresses to an external opener program without waiting for it to end. OpenUrl checks
 * the address, starts the opener and keeps its process id in a shared static state. Each later
 * call first reaps the openers that have finished, so that they do not pile up as zombies.
 */
#include "engine/device/open_url.h"

#include "engine/core/log.h"
#include "engine/net/secrets.h"
#include "engine/net/url_text.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <vector>

extern char** environ;

namespace engine::Device {
namespace {

struct State {
    std::string opener = "xdg-open";
    std::vector<pid_t> children; // reaped without waiting, on later calls
};

State& GetState() {
    static State state;
    return state;
}

// Whitespace and control characters have no place in an address and could confuse the opener.
bool HasOnlyPrintableText(std::string_view url) {
    // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and be
    // refused as control characters.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

void ReapFinishedChildren() {
    auto& children = GetState().children;
    // With WNOHANG, waitpid returns 0 while the child still runs. Its pid or -1 means there is
    // nothing left to wait for, so the entry goes.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

void SetUrlOpener(std::string program) {
    GetState().opener = std::move(program);
}

bool OpenUrl(std::string_view url) {
    ReapFinishedChildren();
    std::string logged = Secrets::RedactUrl(url);
    if (!IsHttpUrl(url)) {
        Log::Warning("OpenURL refused ", logged, ": only http and https addresses are opened");
        return false;
    }
    if (!HasOnlyPrintableText(url)) {
        Log::Warning("OpenURL refused ", logged, ": not a well-formed address");
        return false;
    }
    State& s = GetState();
    Log::Info("OpenURL ", logged);
    // An empty opener counts as success: the address has been logged and no process is started.
    if (s.opener.empty()) return true;
    // The argument list needs writable, null-terminated text, and a string_view promises neither,
    // so both are copied into strings that outlive the spawn call.
    std::string program = s.opener, argument(url);
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("OpenURL: cannot start ", program, ": ", std::strerror(error));
        return false;
    }
    s.children.push_back(pid);
    return true;
}

} // namespace engine::Device
