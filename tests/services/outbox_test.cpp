// The records' outbox: kept in the store until a 2xx, re-sent with the same idempotency key, bounded by
// count and age, drained at the next contact and at quit; and the access key only where it belongs.

#include "engine/device/reachability.h"
#include "services/event_outbox.h"
#include "services/log_manager.h"
#include "services/services_host.h"
#include "services_fixture.h"
#include "tests/engine/net/loopback_server.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

using services::EventOutbox;
using services::LogManager;

namespace services_test {
namespace {

// What one POST brought.
struct Arrival {
    // A header that the request didn't carry is stored as "", so an empty accessKey here means
    // that no key arrived.
    std::string path, idempotencyKey, accessKey, body;
};

// A services stand-in that records every request and answers records with the status it is told.
class RecordingServer {
public:
    // The handlers run on the server's threads while the test runs on its own, so the list of
    // arrivals is touched only under the mutex. The routes are registered before the server
    // starts.
    RecordingServer() {
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            arrivals_.push_back({req.path, req.get_header_value("Idempotency-Key"),
                                 req.get_header_value("access-key"), req.body});
            // The status is read as each POST is answered, so a test can change the server's mind
            // between two sends without restarting it.
            res.status = status.load();
            res.set_content(R"({"code":"0","msg":"ok"})", "application/json");
        };
        server_.Routes().Post("/", record);
        server_.Routes().Post("/api/user.jsp", record);
        // The GETs are recorded with their access key but answered 404 whatever status says, so no
        // test receives a configuration or a list from this server.
        auto get = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            arrivals_.push_back({req.path, "", req.get_header_value("access-key"), ""});
            res.status = 404;
        };
        server_.Routes().Get("/api/remote_config.jsp", get);
        server_.Routes().Get("/more_game/files/android.xml", get);
        server_.Start();
    }
    std::string Url() const { return server_.Url(""); }
    // Returns a copy made under the lock, so a test can walk through it while further requests are
    // still arriving.
    std::vector<Arrival> Arrivals() {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }
    std::atomic<int> status{200};

private:
    engine::testing::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<Arrival> arrivals_;
};

class OutboxTest : public ServicesFixture {
protected:
    // The forced state belongs to the device and not to the fixture; left on, it would keep the
    // next test offline too.
    ~OutboxTest() override { engine::Device::SetForcedOffline(false); }
    void StartEventLog() {
        // Starts the event log alone, without services::Install, so the tests that use it see no
        // user notice or configuration request among the arrivals. The report key travels in the
        // query; the path stays "/", which the server's POST route matches.
        TQNetWork::NetManager::Instance().Start(server.Url() +
                                                "/?apikey=" + services::ConfigSdk::reportConfigs());
    }
    void LogALevel(int level) {
        LogManager::LogLevel(level, TQNetWork::LevelDifficulty::Easy, 12, TQNetWork::PassLevelStatus::Fail,
                             "storymode");
    }
    // Says only that no send is under way. A refused record is settled as well, so the tests look
    // at Waiting() to learn whether it was delivered.
    bool Settled() { return EventOutbox::Instance().InFlight() == 0; }
    std::size_t Waiting() { return EventOutbox::Instance().Records().size(); }

    RecordingServer server;
};

// Walks one record through three refusals and a success. A 404 counts as undelivered just like a
// 5xx: the record still waits after it, and only the 200 empties the outbox.
TEST_F(OutboxTest, ARecordStaysUntilA2xxAndIsResentWithTheSameKey) {
    StartEventLog();
    struct Step {
        int status;
        std::size_t waitingAfter;
    } steps[] = {{500, 1}, {503, 1}, {404, 1}, {200, 0}};
    // Set before the record is made, because logging it sends it at once: the first step makes no
    // Drain call of its own.
    server.status = steps[0].status;
    LogALevel(3);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].status);
        server.status = steps[i].status;
        if (i > 0) EventOutbox::Instance().Drain(); // the next contact
        ASSERT_TRUE(RunUntil([&] { return Settled(); }));
        EXPECT_EQ(Waiting(), steps[i].waitingAfter);
    }
    std::vector<Arrival> arrivals = server.Arrivals();
    // Four steps, four arrivals: each contact sends the record once, and a refusal isn't followed
    // by a retry until the next Drain.
    ASSERT_EQ(arrivals.size(), std::size(steps));
    // The shape of a random (version 4) UUID: the fixed 4 is the version, and the digit from 8 to
    // b carries the variant.
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(arrivals[0].idempotencyKey, uuid)) << arrivals[0].idempotencyKey;
    for (const Arrival& a : arrivals) {
        EXPECT_EQ(a.idempotencyKey, arrivals[0].idempotencyKey);
        EXPECT_EQ(a.body, arrivals[0].body); // the record itself, nothing added
        EXPECT_EQ(a.accessKey, "");
    }
    EXPECT_NE(arrivals[0].body.find("\"status\":\"fail\""), std::string::npos);
    EXPECT_FALSE(RWPlayerPrefs::HasKey(EventOutbox::kStoreKey)) << "an empty outbox leaves no key behind";
}

// The keys are noted while offline and compared with those that arrive after the restart, which
// shows that the stored record keeps its key and isn't given a new one.
TEST_F(OutboxTest, RecordsMadeOfflineSurviveARestartAndGoAtTheNextStart) {
    engine::Device::SetForcedOffline(true);
    StartEventLog();
    for (int level : {1, 2, 3})
        LogALevel(level);
    EXPECT_EQ(Waiting(), 3u);
    std::vector<std::string> keys;
    for (const auto& r : EventOutbox::Instance().Records())
        keys.push_back(r.idempotencyKey);
    EXPECT_TRUE(RWPlayerPrefs::HasKey(EventOutbox::kStoreKey));
    // The report key of the event log's address is never stored.
    EXPECT_EQ(RWPlayerPrefs::GetString(EventOutbox::kStoreKey).find(services::ConfigSdk::reportConfigs()),
              std::string::npos);
    // A new run, online.
    Restart();
    // The event log's state goes back to its beginning too, so the StartEventLog call below is a
    // real first start. The three records must already be there before it, read from the store.
    TQNetWork::NetManager::Instance().Reset();
    engine::Device::SetForcedOffline(false);
    EXPECT_EQ(Waiting(), 3u);
    StartEventLog();
    ASSERT_TRUE(RunUntil([&] { return Settled() && Waiting() == 0; }));
    std::vector<std::string> sent;
    for (const Arrival& a : server.Arrivals())
        sent.push_back(a.idempotencyKey);
    // The requests may arrive in another order than they were logged, so both lists are sorted.
    // Their equality also rules out a record sent twice.
    std::sort(sent.begin(), sent.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(sent, keys);
}

// Being offline keeps the records from leaving, so the count bound is what removes them here. The
// second half writes the store by hand to test the age bound without waiting for days.
TEST_F(OutboxTest, TheOutboxKeepsAtMostFiveHundredRecordsAndNoneOlderThanSevenDays) {
    engine::Device::SetForcedOffline(true);
    StartEventLog();
    engine::testing::LogCapture log;
    for (int level = 1; level <= 502; ++level)
        LogALevel(level);
    EXPECT_EQ(Waiting(), EventOutbox::kMaxRecords);
    // The oldest went first: the first left is level 3.
    EXPECT_NE(EventOutbox::Instance().Records().front().body.find("\"level\":3,"), std::string::npos);
    // 502 records against a bound of 500 push out two, one at a time, so the line about dropping
    // the oldest 1 is expected twice.
    int fullLines = 0;
    for (const std::string& line : log.Lines())
        fullLines +=
            line.find("Event outbox: full at 500 records; dropped the oldest 1 unsent") != std::string::npos;
    EXPECT_EQ(fullLines, 2);

    // Records stored eight and six days ago: the older one is dropped when the outbox is read.
    using namespace std::chrono;
    // Milliseconds since the epoch, the unit of "created". A day is 86'400'000 ms, so the two
    // records lie one day on either side of the limit of seven.
    const long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    engine::Json stale{
        {"key", EventOutbox::NewIdempotencyKey()}, {"created", now - 8 * 86'400'000LL}, {"body", "{}"}};
    engine::Json recent{
        {"key", EventOutbox::NewIdempotencyKey()}, {"created", now - 6 * 86'400'000LL}, {"body", "{}"}};
    RWPlayerPrefs::SetString(EventOutbox::kStoreKey, engine::Json{{"records", {stale, recent}}}.dump());
    // Drops the outbox held in memory, so the next Instance() reads the store that was just
    // written instead of going on with the 500 records from above.
    EventOutbox::Forget();
    EXPECT_EQ(Waiting(), 1u);
    EXPECT_EQ(EventOutbox::Instance().Records()[0].idempotencyKey, recent["key"]);
    EXPECT_TRUE(log.Contains("Event outbox: dropped 1 records older than 7 days, unsent"));
}

// The records first fail with 500, so that all six are waiting and none is in flight; the server
// recovers only just before the quit.
TEST_F(OutboxTest, TheQuitDrainsWhatWaits) {
    server.status = 500;
    StartEventLog();
    for (int level : {1, 2, 3, 4, 5, 6})
        LogALevel(level);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    EXPECT_EQ(Waiting(), 6u);
    server.status = 200;
    EventOutbox::Instance().DrainAtQuit(); // polls the network itself: no frames run
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_FALSE(RWPlayerPrefs::HasKey(EventOutbox::kStoreKey));
}

TEST_F(OutboxTest, TheAccessKeyGoesOnlyToTheRemoteApiAndTheRemoteConfiguration) {
    services::Install({.servicesUrl = server.Url(), .withAds = false});
    Run(1.2f); // start-up: user notice, remote configuration; the more-games list after 1 s
    LogALevel(4);
    // Waits for four arrivals: the user notice, the configuration, the list and the level record.
    // Settled() alone could hold before the GETs have arrived.
    ASSERT_TRUE(RunUntil([&] { return server.Arrivals().size() >= 4 && Settled(); }));
    const std::string& key = services::ConfigSdk::endpoints().accessKey;
    // Keyed by path, so comparing the whole map also fails if a path is missing or an unexpected
    // one was contacted.
    std::map<std::string, std::string> seen;
    for (const Arrival& a : server.Arrivals())
        seen[a.path] = a.accessKey;
    EXPECT_EQ(seen, (std::map<std::string, std::string>{{"/", ""},
                                                        {"/api/remote_config.jsp", key},
                                                        {"/api/user.jsp", key},
                                                        {"/more_game/files/android.xml", ""}}));
}

// Both servers are local: one answers every route with a redirect, and the other records whatever
// the client carries over to it.
TEST_F(OutboxTest, ServicesThatRedirectElsewhereNeverHandOverTheKey) {
    RecordingServer fishing; // gets whatever follows the redirects
    engine::testing::LoopbackServer services;
    const std::string away = fishing.Url();
    for (const char* path : {"/api/remote_config.jsp", "/more_game/files/android.xml"})
        services.Routes().Get(path, [away, path](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(away + path, 302);
        });
    for (const char* path : {"/", "/api/user.jsp"})
        services.Routes().Post(path, [away, path](const httplib::Request&, httplib::Response& res) {
            // A 307 keeps the method and body, so a client that followed it would repeat the whole
            // POST, record included, at the other server.
            res.set_redirect(away + path, 307);
        });
    services.Start();
    services::Install({.servicesUrl = services.Url(""), .withAds = false});
    Run(1.2f);
    // Adds a second record beside the user notice from start-up, which is why two are expected to
    // wait at the end.
    LogALevel(4);
    // Settled() covers the outbox's posts and ActiveCount() the GETs. Both must end before the
    // arrivals are read, or a late redirect would be missed.
    ASSERT_TRUE(RunUntil([&] { return Settled() && engine::HttpClient::Instance().ActiveCount() == 0; }));
    for (const Arrival& a : fishing.Arrivals()) {
        EXPECT_EQ(a.accessKey, "") << a.path;
        EXPECT_EQ(a.path, "/more_game/files/android.xml")
            << "only the list, which carries no key, may follow";
    }
    // Refused, the records wait for the services to answer themselves.
    EXPECT_EQ(Waiting(), 2u);
}

} // namespace
} // namespace services_test
