#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// Lines written under a deferral are held, not written, until the main thread writes them, in order;
// a deferral inside another hands the thread back to the outer one; other threads are not affected.
TEST(Log, ADeferralHoldsItsThreadsLinesUntilTheyAreWritten) {
    Log::SetEcho(false);
    Log::Clear();
    std::vector<LogLine> held, inner;
    std::thread worker([&] {
        Log::Deferral deferral;
        Log::Warning("first ", 1);
        {
            Log::Deferral nested;
            Log::Info("nested");
            inner = nested.Take();
        }
        Log::Error("second");
        held = deferral.Take();
    });
    worker.join();
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error) + Log::Count(LogLevel::Info), 0u);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].text, "nested");
    Log::Info("main thread");
    Log::WriteAll(held);
    EXPECT_EQ(Log::Tail(3),
              (std::vector<std::string>{"[info] main thread", "[warning] first 1", "[error] second"}));
    Log::SetEcho(true);
}

} // namespace
} // namespace engine
