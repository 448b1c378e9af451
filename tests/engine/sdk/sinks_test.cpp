// The analytics and attribution stand-ins write JSON Lines in the data directory.

#include "engine/net/secrets.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "engine/storage/data_dir.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Parses each line as a document of its own. A missing file gives an empty list, which the size
// checks in the tests then report.
std::vector<engine::Json> ReadLines(const std::filesystem::path& file) {
    std::vector<engine::Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(engine::Json::parse(line));
    return lines;
}

// Points the process-wide data directory at a temporary folder. The destructor's body undoes that
// before the dir member itself is destroyed.
struct SinkTest : ::testing::Test {
    support::TempDir dir;
    SinkTest() { engine::DataDir::Set(dir.Path()); }
    ~SinkTest() override {
        // Collection is a global switch, and the analytics test counts on finding it off.
        engine::sdk::Analytics::SetAnalyticsCollectionEnabled(false);
        engine::DataDir::Set({});
    }
};

TEST_F(SinkTest, AnalyticsRecordsEventsWithTheirParametersOnlyWhileCollecting) {
    namespace A = engine::sdk::Analytics;
    A::LogEvent("too_early");
    A::SetAnalyticsCollectionEnabled(true);
    A::LogEvent("ad_impression", {{"ad_platform", "InkguardTestAds"}, {"value", 0.5}, {"level", 3}});
    auto lines = ReadLines(dir / "analytics.jsonl");
    // The early event is dropped, not held back until collection starts.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "ad_impression");
    EXPECT_EQ(lines[0]["params"]["ad_platform"], "InkguardTestAds");
    EXPECT_EQ(lines[0]["params"]["value"], 0.5);
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
}

TEST_F(SinkTest, TheDependencyCheckAnswersOnAnotherThread) {
    std::thread::id answeredOn;
    // Starts at a value other than the expected answer, so a callback that never ran cannot pass.
    engine::sdk::DependencyStatus status = engine::sdk::DependencyStatus::UnavailableOther;
    engine::sdk::Analytics::SetDependencyAnswer(engine::sdk::DependencyStatus::UnavailableMissing);
    engine::sdk::Analytics::CheckAndFixDependenciesAsync([&](engine::sdk::DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        status = s;
    });
    // The callback writes to locals by reference, so the worker must finish before they are read
    // or go out of scope.
    engine::sdk::Analytics::JoinWorkers();
    // The answer is shared by the whole process, so it is put back for later tests.
    engine::sdk::Analytics::SetDependencyAnswer(engine::sdk::DependencyStatus::Available);
    // An id that was never set differs from this thread's as well; the status check below is what
    // proves the callback ran.
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(status, engine::sdk::DependencyStatus::UnavailableMissing);
}

TEST_F(SinkTest, AttributionRecordsEventsAndNeverItsKey) {
    engine::sdk::Attribution::Initialise("SECRET-dev-key-1234");
    engine::sdk::Attribution::TrackEvent("af_inters_3", {{"level", "4"}});
    auto lines = ReadLines(dir / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "af_inters_3");
    EXPECT_EQ(lines[0]["values"]["level"], "4");
    // Searching the dumped text covers every field name and value in the line.
    EXPECT_EQ(lines[0].dump().find("SECRET"), std::string::npos);
}

} // namespace
