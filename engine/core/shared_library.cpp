#include "engine/core/shared_library.h"

#include <dlfcn.h>

#include <future>
#include <mutex>
#include <utility>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names, Keep keep) {
    Open(names.begin(), names.size(), keep);
}

SharedLibrary::SharedLibrary(const std::vector<const char*>& names, Keep keep) {
    Open(names.data(), names.size(), keep);
}

void SharedLibrary::Preload(std::vector<std::vector<const char*>> libraries, std::function<void()> then) {
    // A future of std::async waits for its worker when it goes: none is left running at exit.
    static std::mutex mutex;
    static std::vector<std::future<void>> workers;
    std::lock_guard lock(mutex);
    workers.push_back(
        std::async(std::launch::async, [libraries = std::move(libraries), then = std::move(then)] {
            for (const std::vector<const char*>& names : libraries)
                for (const char* name : names)
                    if (dlopen(name, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE))
                        break; // the handle is never closed
            if (then) then();
        }));
}

void SharedLibrary::Open(const char* const* names, std::size_t count, Keep keep) {
    std::string tried;
    for (std::size_t i = 0; i < count; ++i) {
        const char* name = names[i];
        // RTLD_LAZY: functions bind at their first call, as for the libraries linked at build time (a
        // large library and its dependencies would otherwise resolve every symbol while the first frame
        // waits). RTLD_LOCAL: its symbols serve only lookups through this handle.
        handle_ = dlopen(name, RTLD_LAZY | RTLD_LOCAL | (keep == Keep::ForProcess ? RTLD_NODELETE : 0));
        if (handle_) {
            name_ = name;
            error_.clear();
            return;
        }
        const char* why = dlerror();
        if (!tried.empty()) tried += "; ";
        tried += why ? why : name;
    }
    error_ = count == 0 ? std::string("no library name given") : "cannot load " + tried;
}

SharedLibrary::~SharedLibrary() {
    if (handle_) dlclose(handle_);
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), name_(std::move(other.name_)),
      error_(std::move(other.error_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        if (handle_) dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        name_ = std::move(other.name_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void* SharedLibrary::Symbol(const char* symbol) {
    if (!handle_) {
        if (error_.empty()) error_ = "no library is open";
        return nullptr;
    }
    dlerror(); // a symbol may legitimately be null: only dlerror tells a failure apart
    void* address = dlsym(handle_, symbol);
    if (const char* why = dlerror()) {
        error_ = "cannot find " + std::string(symbol) + " in " + name_ + ": " + why;
        return nullptr;
    }
    if (!address) error_ = std::string(symbol) + " in " + name_ + " is null";
    return address;
}

} // namespace engine
