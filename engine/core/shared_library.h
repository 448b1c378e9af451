#pragma once
// A shared library opened at run time and the functions looked up in it. The heavy libraries (the SVG
// rasteriser, the sound mixer, fonts, image codecs) are opened on first use this way, so a run that never
// needs them never maps them, and a machine without one runs on with that feature off.
//
//   engine::SharedLibrary library({"libfoo.so.1"});
//   int (*foo_version)() = nullptr;
//   if (!library.Bind(foo_version, "foo_version")) Log::Error(library.Error());
//
// The library stays mapped while its SharedLibrary lives; closing it invalidates every bound pointer. A
// library whose objects may outlive every owner (a cache emptied at exit) is opened with
// Keep::ForProcess: it then stays mapped until the process ends.

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class SharedLibrary {
public:
    /// How long the library stays mapped.
    enum class Keep { WhileOpen, ForProcess };

    /// Opens the first of `names` that loads (file names as the dynamic loader searches them); Ok() tells
    /// whether one did, Error() why not.
    explicit SharedLibrary(std::initializer_list<const char*> names, Keep keep = Keep::WhileOpen);
    /// The same, with the names in a list kept elsewhere (one list serves the opening and Preload).
    explicit SharedLibrary(const std::vector<const char*>& names, Keep keep = Keep::WhileOpen);
    /// A library that is not open.
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// Maps libraries ahead of their first use on a worker thread, then runs `then` there (when given):
    /// each entry lists one library's names as the constructor takes them. They stay mapped for the
    /// process, so the SharedLibrary made later for the same name opens at once. Failures say nothing:
    /// the later opening reports them.
    static void Preload(std::vector<std::vector<const char*>> libraries, std::function<void()> then = {});

    /// True when a library is open.
    bool Ok() const { return handle_ != nullptr; }
    /// The file name that was opened ("" when none was).
    const std::string& Name() const { return name_; }
    /// What went wrong last ("" when nothing did): the loader's own words, with the names tried.
    const std::string& Error() const { return error_; }

    /// The address of `symbol`, or nullptr (Error() names the symbol and the library).
    void* Symbol(const char* symbol);

    /// Looks up `symbol` as a function into `slot`; false (slot nullptr, Error() set) when it is missing.
    template <class Function> bool Bind(Function*& slot, const char* symbol) {
        static_assert(std::is_function_v<Function>, "Bind looks up functions only");
        slot = reinterpret_cast<Function*>(Symbol(symbol));
        return slot != nullptr;
    }

private:
    void Open(const char* const* names, std::size_t count, Keep keep);

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

/// Binds functions from one or more libraries and keeps the first failure, so a set of entry points is
/// either complete or reported once.
class SymbolBinder {
public:
    /// Looks `symbol` up in `library` into `slot`, unless an earlier lookup already failed.
    template <class Function> void operator()(SharedLibrary& library, Function*& slot, const char* symbol) {
        if (ok_ && !library.Bind(slot, symbol)) {
            ok_ = false;
            error_ = library.Error();
        }
    }
    /// True when every lookup so far succeeded.
    bool Ok() const { return ok_; }
    /// The first failure ("" when none).
    const std::string& Error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

} // namespace engine
