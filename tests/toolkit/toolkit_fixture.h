#pragma once
// Shared pieces of the toolkit tests: a store in a fresh data directory, a clock the test moves by
// hand, and a text target that remembers what it showed.

#include "engine/core/component.h"
#include "tests/support/scoped_store.h"
#include "toolkit/date_time.h"
#include "toolkit/text_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit_test {

using RW::Utilities::DateTime;
using RW::Utilities::DateTimeKind;
using RW::Utilities::TimeSpan;

/// A store of its own in a temporary data directory, closed (flushed) when the test ends.
class StoreFixture : public ::testing::Test {
protected:
    void TearDown() override { DateTime::SetClockOverride({}); }
    /// Closes the store as quitting does and lets the next use open it again, like a new run.
    void Restart() { store.Restart(); }

    support::ScopedStore store;
};

/// The device clock replaced by a value the test sets.
class ManualClock {
public:
    explicit ManualClock(DateTime startUtc) : now_(startUtc) {
        DateTime::SetClockOverride([this] { return now_; });
    }
    ~ManualClock() { DateTime::SetClockOverride({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(double seconds) { now_ = now_ + TimeSpan::FromSeconds(seconds); }
    DateTime Now() const { return now_; }

private:
    DateTime now_;
};

/// A text widget stand-in.
struct FakeText : engine::Component, RW::Tools::ITextTarget {
    void SetText(std::string value) override {
        text = value;
        shown.push_back(std::move(value));
    }
    std::string text;
    std::vector<std::string> shown;
};

} // namespace toolkit_test
