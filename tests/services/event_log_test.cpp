// The event log against the real server binary: records arrive and are stored, the user notice carries
// the access key, bad keys, oversized bodies and malformed JSON are refused, and no key is ever logged.

#include "engine/device/device_info.h"
#include "server_support.h"
#include "services/log_manager.h"
#include "services/messages.h"
#include "services/services_host.h"
#include "services_fixture.h"

#include <sqlite3.h>

using services::ConfigSdk;
using services::LogManager;

namespace services_test {
namespace {

// Rows of one query on the server's database, each row's cells joined by '|'.
std::vector<std::string> Query(const std::filesystem::path& db, const char* sql) {
    // A database that can't be opened or a statement that doesn't compile gives an empty list and
    // no error, so callers have to check the row count before they index.
    std::vector<std::string> rows;
    sqlite3* handle = nullptr;
    // Read-only mode doesn't create a missing file, so a server that stored nothing can't be
    // hidden behind a new, empty database.
    if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(statement); ++i)
                    row += (i ? "|" : "") +
                           std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
                rows.push_back(row);
            }
        // Finalizing is harmless when the prepare failed, since SQLite accepts a null statement
        // here.
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, because SQLite can hand back a handle that still has to be
    // released.
    sqlite3_close_v2(handle);
    return rows;
}

class EventLogTest : public ServicesFixture {
protected:
    // Drives the client until this one request is done, so a caller gets the final status and
    // successive calls run one after the other.
    long Status(engine::HttpRequestDef def) {
        engine::HttpRequest request = engine::HttpClient::Instance().Send(std::move(def));
        EXPECT_TRUE(engine::testing::PollUntilDone(engine::HttpClient::Instance(), request));
        return request.Response().status;
    }
    // Looks at the shared client as a whole, so it also waits for requests the services sent on
    // their own, such as the user notice.
    bool AllDone() { return engine::HttpClient::Instance().ActiveCount() == 0; }
};

TEST_F(EventLogTest, RecordsAndTheUserNoticeArriveAndAreStored) {
    // Has to be running before Install, which is given its address.
    ServerProcess server(dir / "server");
    ASSERT_TRUE(server.Ok());
    // Opened before Install so that the search for keys below covers the start-up lines as well.
    engine::testing::LogCapture log;
    // With ads off, the two records logged by hand are the only events expected in the database.
    services::Install({.servicesUrl = server.Url(), .withAds = false});
    Run(0.05f); // NetMonobehavior starts: user notice, remote configuration
    LogManager::LogAds(TQNetWork::AdsType::Interstitial, "GAMEPLAY_WIN", 4);
    LogManager::LogLevel(6, TQNetWork::LevelDifficulty::Easy, 12, TQNetWork::PassLevelStatus::Fail,
                         "storymode");
    // The database is read only once the requests have finished; an earlier look could miss
    // records still on their way.
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));

    auto db = dir / "server" / "services.sqlite";
    // Posts run side by side and may arrive in any order.
    auto events = Query(db, "SELECT kind, body FROM events ORDER BY kind");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].starts_with("CSAdLog|{\"adId\":\"\""));
    EXPECT_NE(events[0].find("\"adWhere\":\"GAMEPLAY_WIN\""), std::string::npos);
    EXPECT_NE(events[0].find("\"platform\":\"android\""), std::string::npos);
    EXPECT_NE(events[1].find("\"status\":\"fail\""), std::string::npos);
    EXPECT_NE(events[1].find("\"duration\":12"), std::string::npos);
    auto notices = Query(db, "SELECT player_id FROM user_notices");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], engine::Device::InstallId());

    // No key reaches a log line.
    for (const std::string* secret : {&ConfigSdk::reportConfigs(), &ConfigSdk::endpoints().accessKey})
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find(*secret), std::string::npos) << line;
    // The address is logged in full with only the key's value masked, so the line still shows
    // which server was used.
    EXPECT_TRUE(log.Contains("Start Connect With: " + server.Url() + "/?apikey=***"));
}

TEST_F(EventLogTest, BadKeysOversizedBodiesAndMalformedJsonAreRefused) {
    ServerProcess server(dir / "server");
    ASSERT_TRUE(server.Ok());
    std::string good = server.Url() + "/?apikey=" + ConfigSdk::reportConfigs();
    std::string record = TQNetWork::CSLoadGameLog{}.ToJson().dump();
    auto post = [&](std::string url, std::string body, engine::HttpHeaders headers = {}) {
        return Status({.method = engine::HttpMethod::Post,
                       .url = std::move(url),
                       .headers = std::move(headers),
                       .body = std::move(body)});
    };
    // The got column is filled while the table is built, so all requests have been answered, in
    // table order, before the first comparison. Body cases use the good key, so only the body can
    // be refused. The oversized one puts 102,400 spaces before a valid record; JSON allows leading
    // blanks, which leaves its size as the only reason for 413.
    struct Case {
        const char* what;
        long status;
        long got;
    } cases[] = {
        {"a good record", 200, post(good, record)},
        {"a wrong report key", 401, post(server.Url() + "/?apikey=guess", record)},
        {"no report key", 401, post(server.Url() + "/", record)},
        {"a body over the limit", 413, post(good, std::string(100 * 1024, ' ') + record)},
        {"malformed JSON", 400, post(good, "{\"clientTime\": 1,")},
        {"an unknown record", 400, post(good, R"({"clientTime": 1, "hello": "world"})")},
        {"a field of the wrong kind", 400,
         post(good, R"({"clientTime": 1, "timeLoadGame": "5", "level": 1})")},
        {"not UTF-8", 400, post(good, "{\"clientTime\": 1, \"x\": \"\xff\"}")},
        {"a notice without the access key", 401,
         post(server.Url() + "/api/user.jsp", TQNetWork::CSNotifyUser{}.ToJson().dump())},
        {"a notice with a wrong access key", 401,
         post(server.Url() + "/api/user.jsp", TQNetWork::CSNotifyUser{}.ToJson().dump(),
              // A secret value once sent is masked in every later line: a one-letter one would garble them.
              {{"access-key", "ffffffff-ffff-4fff-bfff-ffffffffffff"}})},
        {"a configuration request without the access key", 401,
         Status({.url = server.Url() + "/api/remote_config.jsp?player_id=p"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.status) << c.what;
    // Only the first case may leave a row; a refused record must not be stored even in part.
    auto events = Query(dir / "server" / "services.sqlite", "SELECT kind FROM events");
    EXPECT_EQ(events, std::vector<std::string>{"CSLoadGameLog"});
}

TEST_F(EventLogTest, ClientTimeIsTheLocalClockInMilliseconds) {
    using namespace std::chrono;
    // Taken before the record is built, so the difference is the UTC offset plus the little time
    // in between, which the 1000 ms tolerance absorbs. An offset of 7200 s should give about
    // 7,200,000.
    long long utc = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The constructor alone has to fill clientTime; nothing sets it afterwards.
    TQNetWork::CSUpdateAdLog record;
    EXPECT_NEAR(static_cast<double>(record.clientTime - utc),
                static_cast<double>(engine::Device::UtcOffsetSeconds()) * 1000.0, 1000.0);
}

} // namespace
} // namespace services_test
