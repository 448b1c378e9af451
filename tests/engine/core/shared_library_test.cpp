/*
 * Opens shared libraries by trying a list of candidate names, resolves functions from them, and
 * checks what is reported when a name or symbol is absent. The C math library stands for one that
 * is present, and made-up names for those that are not. Failures come back as false, a null
 * pointer and an error text. The last test loads zlib on a worker thread and waits for the
 * follow-up to report which thread it ran on.
 */
#include "engine/core/shared_library.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <thread>
#include <utility>

using engine::SharedLibrary;

namespace {

TEST(SharedLibrary, AMissingLibraryIsAnErrorNamingWhatWasTried) {
    SharedLibrary library({"libinkguard-missing-a.so.1", "libinkguard-missing-b.so"});
    EXPECT_FALSE(library.Ok());
    EXPECT_EQ(library.Name(), "");
    EXPECT_NE(library.Error().find("libinkguard-missing-a.so.1"), std::string::npos) << library.Error();
    EXPECT_NE(library.Error().find("libinkguard-missing-b.so"), std::string::npos) << library.Error();
    double (*cosine)(double) = nullptr;
    EXPECT_FALSE(library.Bind(cosine, "cos"));
    EXPECT_EQ(cosine, nullptr);
}

TEST(SharedLibrary, ThePresentNameIsOpenedAndItsFunctionsResolve) {
    // Candidates are tried in order: the first cannot be opened, so the second is used and Name()
    // tells which one it was.
    SharedLibrary library({"libinkguard-missing.so", "libm.so.6"});
    ASSERT_TRUE(library.Ok()) << library.Error();
    EXPECT_EQ(library.Name(), "libm.so.6");
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(library.Bind(cosine, "cos")) << library.Error();
    // Calling the function shows that the bound address is the real cosine, not merely non-null.
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    void (*missing)() = nullptr;
    EXPECT_FALSE(library.Bind(missing, "inkguard_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(library.Error().find("inkguard_no_such_function"), std::string::npos) << library.Error();
}

TEST(SharedLibrary, MovingHandsTheLibraryOver) {
    SharedLibrary first({"libm.so.6"});
    SharedLibrary second = std::move(first);
    EXPECT_FALSE(first.Ok()); // NOLINT(bugprone-use-after-move): a moved-from library is closed
    ASSERT_TRUE(second.Ok());
    double (*cosine)(double) = nullptr;
    EXPECT_TRUE(second.Bind(cosine, "cos"));
    SharedLibrary none;
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(none.Symbol("cos"), nullptr);
    // A library that was never given a name still has an error text to show.
    EXPECT_FALSE(none.Error().empty());
}

TEST(SharedLibrary, TheBinderKeepsTheFirstFailureAndStopsThere) {
    SharedLibrary math({"libm.so.6"}), missing({"libinkguard-missing.so"});
    engine::SymbolBinder bind;
    double (*cosine)(double) = nullptr;
    double (*sine)(double) = nullptr;
    double (*tangent)(double) = nullptr;
    bind(math, cosine, "cos");
    EXPECT_TRUE(bind.Ok());
    bind(missing, sine, "sin");
    bind(math, tangent, "tan"); // skipped: the set is incomplete anyway
    EXPECT_FALSE(bind.Ok());
    EXPECT_NE(cosine, nullptr);
    EXPECT_EQ(sine, nullptr);
    EXPECT_EQ(tangent, nullptr);
    // The recorded error names the library that would not open, since that was the first failure.
    EXPECT_NE(bind.Error().find("libinkguard-missing.so"), std::string::npos) << bind.Error();
}

// A preload maps the first name of each list that loads, on a worker, then runs its follow-up there; a
// list with no loadable name is passed over in silence. The mapping stays after the worker is done.
TEST(SharedLibrary, APreloadMapsLibrariesOnAWorkerAndRunsItsFollowUpThere) {
    const char* zlib = "libz.so.1";
    // RTLD_NOLOAD gives a handle only if the library is already mapped and never loads it, so this
    // probe does not disturb the test. The result serves only the failure message below.
    const bool mappedBefore = dlopen(zlib, RTLD_LAZY | RTLD_NOLOAD) != nullptr;
    std::promise<std::thread::id> ran;
    std::future<std::thread::id> worker = ran.get_future();
    SharedLibrary::Preload({{"libinkguard-missing.so"}, {"libinkguard-missing-too.so", zlib}},
                           [&ran] { ran.set_value(std::this_thread::get_id()); });
    // The wait is bounded because get() would block for good if the follow-up never ran.
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(worker.get(), std::this_thread::get_id());
    EXPECT_NE(dlopen(zlib, RTLD_LAZY | RTLD_NOLOAD), nullptr) << "mapped before: " << mappedBefore;
    SharedLibrary later({zlib});
    EXPECT_TRUE(later.Ok()) << later.Error();
}

} // namespace
