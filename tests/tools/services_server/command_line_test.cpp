// The binary's configuration commands and start-up refusals, on both stores.

#include "tests/tools/services_server/raw_sql.h"
#include "tests/tools/services_server/server_harness.h"

#include <gtest/gtest.h>

namespace services_server_test {
namespace {

// Runs the server binary as a child process, once per store, and checks its exit status, its
// messages and the rows it leaves behind. SetUp turns the test parameter into a database URL,
// Config runs one command against that URL, and RawSql reads or alters the same database directly.
// Since every command is its own process, the steps of a test share state only through the
// database. A Config command must come before any RawSql, because nothing in SetUp creates the
// tables.
class CommandLineTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite")
            url = "sqlite:" + (dir / "services.sqlite").string();
        else {
            // An empty URL means no database could be made, and `why` holds the reason. A fatal
            // assertion in SetUp also keeps the test body from running with that empty URL.
            std::string why;
            url = FreshDatabase(why);
            ASSERT_FALSE(url.empty()) << why;
        }
    }
    int Config(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
        // The common options go in front, so Config({"show"}) runs "--data-dir D --database URL
        // config show". The result is the exit status, or -1 when the child could not be started.
        args.insert(args.begin(), {"--data-dir", dir.Path().string(), "--database", url, "config"});
        return ServerBinary::Run(dir / "run", args, out, err);
    }
    support::TempDir dir;
    std::string url;
};

TEST_P(CommandLineTest, ConfigSetTakesOnlyValuesTheGameAccepts) {
    struct Case {
        const char* key;
        std::string value;
        int exit;
        // The refused numbers lie just or far outside their type: -2147483649 is one below the
        // smallest 32-bit integer, and 1e39 is above the largest float, about 3.4e38.
        const char* says;
    } cases[] = {
        {"ANDROID_Rate_StepShow", "4", 0, "ANDROID_Rate_StepShow = 4"},
        {"ANDROID_Rate_StepShow", "99999999999", 1, "out of the range"},
        {"ANDROID_Rate_StepShow", "-2147483649", 1, "out of the range"},
        {"ANDROID_Rate_StepShow", "2.5", 1, "not a whole number"},
        {"ANDROID_Version", "1e39", 1, "out of the range"},
        {"ANDROID_Version", "1.5", 0, "ANDROID_Version = 1.5"},
        {"ANDROID_Push_IsShow", "yes", 1, "not a bool"},
        {"ANDROID_Push_LinkGame", "http://a\xff", 1, "not UTF-8"},
        {"ANDROID_Push_LinkGame", "http://a\xc3\xa9", 0, "ANDROID_Push_LinkGame"},
        {"No_Such_Key", "1", 1, "unknown key"},
    };
    // The cases share one database and their order matters: StepShow is set to 4 first, so a later
    // refused value that was stored after all would replace it.
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(Config({"set", c.key, c.value}, &out, &err), c.exit) << c.key << " " << c.value << "\n"
                                                                       << err;
        EXPECT_NE((out + err).find(c.says), std::string::npos) << c.key << " " << c.value << "\n"
                                                               << out << err;
    }
    std::string err;
    EXPECT_EQ(Config({"set", "--player", "p\xfe", "ANDROID_Rate_StepShow", "3"}, nullptr, &err), 1);
    // The message must show the byte as the four characters \xfe, not as the raw byte.
    EXPECT_NE(err.find("p\\xfe"), std::string::npos) << err;
    // Only the accepted values were stored.
    EXPECT_EQ(RawSql(url, "SELECT key || '=' || value FROM remote_config ORDER BY key"),
              (std::vector<std::string>{"ANDROID_Push_LinkGame=\"http://a\xc3\xa9\"",
                                        "ANDROID_Rate_StepShow=4", "ANDROID_Version=1.5"}));
}

TEST_P(CommandLineTest, ConfigShowSurvivesABadRowAndNamesIt) {
    ASSERT_EQ(Config({"set", "ANDROID_Inter_StepShow", "3"}), 0);
    // A UTF8 PostgreSQL database cannot hold the bad id at all; SQLite stores whatever bytes it is given.
    bool badIdStored =
        RawSql(url, "INSERT INTO remote_config VALUES ('bad\xff' || 'id', 'ANDROID_Rate_StepShow', '2')")
            .empty();
    // RawSql gives no rows for an INSERT that worked and one "ERROR: " row for one that failed, so
    // an empty result means the row was stored.
    EXPECT_EQ(badIdStored, GetParam() == "sqlite");
    RawSql(url, "INSERT INTO remote_config VALUES ('*', 'ANDROID_Rate_StartShow', '99999999999')");
    std::string out, err;
    EXPECT_EQ(Config({"show"}, &out, &err), 0) << err;
    EXPECT_NE(out.find("\"ANDROID_Inter_StepShow\": 3"), std::string::npos) << out;
    if (badIdStored) {
        EXPECT_NE(err.find("bad\\xffid"), std::string::npos) << err;
    }
    EXPECT_NE(err.find("ANDROID_Rate_StartShow"), std::string::npos) << err;
    // Listing everything skips over the bad id with exit 0, but asking for that id by name is an
    // error.
    EXPECT_EQ(Config({"show", "--player",
                      "bad\xff"
                      "id"},
                     nullptr, &err),
              1);
}

TEST_P(CommandLineTest, AServerRefusesADatabaseNewerThanItself) {
    // This first command creates the schema_version row that the UPDATE then raises.
    ASSERT_EQ(Config({"show"}), 0);
    RawSql(url, "UPDATE schema_version SET version = 7");
    ServerBinary server(dir / "server",
                        {"--data-dir", dir.Path().string(), "--database", url, "--port", "0"});
    EXPECT_FALSE(server.Ok());
    // Exit() stays -1 until the child has ended, so a 1 shows that it gave up by itself and was
    // not merely slow to listen.
    EXPECT_EQ(server.Exit(), 1);
    EXPECT_NE(server.Stderr().find("schema version 7, newer than this build's"), std::string::npos)
        << server.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Stores, CommandLineTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace services_server_test
