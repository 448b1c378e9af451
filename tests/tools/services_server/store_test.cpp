// Both stores behind the one interface: the same tests run on SQLite and on a real PostgreSQL (the
// binary's own cluster; a cluster that does not start fails these tests).

#include "tests/tools/services_server/raw_sql.h"
#include "tests/tools/services_server/server_harness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>

namespace services_server_test {
namespace {

using services::server::ServerStore;
using services::server::StoreDef;
using services::server::StoreResult;

// The parameter names the backend. Googletest builds a new fixture for each test, so every test
// begins with a new temporary directory and its own `url`, and rows left by one test can't change
// the counts another expects.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Any parameter other than "sqlite" takes the PostgreSQL branch. There an empty url means
        // that no database could be made, with the reason in `why`. The fatal assertion in SetUp
        // then keeps the test body from running.
        if (GetParam() == "sqlite")
            url = "sqlite:" + (dir / "services.sqlite").string();
        else {
            std::string why;
            url = FreshDatabase(why);
            ASSERT_FALSE(url.empty()) << why;
        }
    }
    // Opens one more store over the same `url`, so a test can close a store and look at what
    // persisted. The result is null on failure, and a caller that wants the reason passes `error`.
    std::unique_ptr<ServerStore> Open(std::string* error = nullptr) {
        // ServerStore::Open needs a string to write to even when the caller doesn't want the
        // message.
        std::string ignored;
        return ServerStore::Open(StoreDef{.url = url, .dataDir = dir.Path()}, error ? *error : ignored);
    }
    services::server::ServerDef Def() { return {.dataDir = dir.Path(), .database = url}; }

    support::TempDir dir;
    std::string url;
    std::string good = std::string("/?apikey=") + kReportKey;
};

TEST_P(StoreTest, ARecordWithAnIdempotencyKeyIsStoredOnceAndAnsweredOkEachTime) {
    // The server opens its own store from the same url. The counts below are read through that
    // store, after the requests have gone over HTTP.
    ServerThread server(Def());
    ASSERT_TRUE(server.Ok()) << server.Error();
    const std::string key = "Idempotency-Key: 6f1c0d9e-3b7a-4c55-9a1e-0c2b8d4e5f60\r\n";
    // Three posts with one key leave one row. The two keyless posts after them are never matched
    // to each other and add a row each, which gives the 3 checked below.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Exchange(server.Port(), Post(good, LoadRecord(), key)).status, 200);
    EXPECT_EQ(Exchange(server.Port(), Post(good, LoadRecord())).status, 200);
    EXPECT_EQ(Exchange(server.Port(), Post(good, LoadRecord())).status, 200);
    EXPECT_EQ(server.Server().Store().EventCount(), 3);
    // The same key arriving from many clients at once, so several land in one batch.
    std::vector<std::thread> clients;
    // The client threads all add to this counter, so it must be atomic. It is read only after
    // every thread has been joined.
    std::atomic<int> ok{0};
    for (int i = 0; i < 16; ++i)
        clients.emplace_back([&] {
            ok += Exchange(server.Port(), Post(good, LoadRecord(), "Idempotency-Key: same-for-all\r\n"))
                      .status == 200;
        });
    for (std::thread& t : clients)
        t.join();
    // All 16 clients must see 200, including the 15 whose record was already there. Together they
    // add a single row, taking the count from 3 to 4.
    EXPECT_EQ(ok, 16);
    EXPECT_EQ(server.Server().Store().EventCount(), 4);
}

TEST_P(StoreTest, RecordsFromManyWritersAreAllCommittedInSharedTransactions) {
    auto store = Open();
    ASSERT_TRUE(store);
    std::vector<std::thread> writers;
    std::atomic<int> stored{0};
    // `w` is captured by value because the loop goes on changing it while the threads run. It
    // makes the keys distinct across writers: "w0-0" to "w31-49", 1600 in all.
    for (int w = 0; w < 32; ++w)
        writers.emplace_back([&, w] {
            // The comparison adds 1 only for Stored, so a Duplicate or a failed write shows up as
            // a total below 1600.
            for (int i = 0; i < 50; ++i)
                stored += store->Add({.kind = "CSLoadGameLog",
                                      .clientTime = i,
                                      .body = LoadRecord(i),
                                      .idempotencyKey = "w" + std::to_string(w) + "-" + std::to_string(i)}) ==
                          StoreResult::Stored;
        });
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(stored, 32 * 50);
    EXPECT_EQ(store->EventCount(), 32 * 50);
    // Writer 3 already stored its record 7 under this key. The answer must be Duplicate even
    // though the body may differ, since the key decides.
    EXPECT_EQ(store->Add({.kind = "CSLoadGameLog", .body = LoadRecord(), .idempotencyKey = "w3-7"}),
              StoreResult::Duplicate);
    EXPECT_TRUE(store->AddNotice("player-1", R"({"player_id":"player-1"})"));
}

TEST_P(StoreTest, RetentionRemovesOnlyWhatIsOlderThanTheCutoff) {
    auto store = Open();
    ASSERT_TRUE(store);
    // The client time of 1 ms lies far in the past, yet the first Prune below must keep this
    // event. Age is therefore not judged by the time the client reports.
    ASSERT_TRUE(store->AddEvent("CSLoadGameLog", 1, LoadRecord()));
    ASSERT_EQ(store->Add({.kind = "CSLoadGameLog", .body = LoadRecord(), .idempotencyKey = "k"}),
              StoreResult::Stored);
    // The cutoff is 24 hours ago (86,400,000 ms), and both rows were added a moment ago, so
    // nothing goes.
    EXPECT_EQ(store->Prune(services::server::NowMs() - 86'400'000), 0);
    EXPECT_EQ(store->EventCount(), 2);
    // A cutoff one second ahead makes every row old, even one added in this same millisecond.
    // Prune's result counts removed keys as well as events.
    EXPECT_EQ(store->Prune(services::server::NowMs() + 1000), 3); // two events and one key
    EXPECT_EQ(store->EventCount(), 0);
    // The key went with its record, so it may be used again.
    EXPECT_EQ(store->Add({.kind = "CSLoadGameLog", .body = LoadRecord(), .idempotencyKey = "k"}),
              StoreResult::Stored);
}

TEST_P(StoreTest, TheSchemaIsMigratedOnceAndADatabaseNewerThanTheBinaryIsRefused) {
    {
        // The inner block closes the first store, so the second Open meets an existing database
        // and must neither migrate it again nor lose the override.
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->SchemaVersion(), ServerStore::kSchemaVersion);
        std::string error;
        ASSERT_TRUE(store->SetOverride("*", "ANDROID_Inter_StepShow", "3", error)) << error;
    }
    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Overrides("*")->size(), 1u);
    // The store is closed before the raw SQL reads and edits the tables behind its back.
    again.reset();
    // A second migration that added its own row would make this count 2.
    EXPECT_EQ(RawSql(url, "SELECT COUNT(*) FROM schema_version"), std::vector<std::string>{"1"});
    EXPECT_EQ(RawSql(url, "SELECT COUNT(*) FROM events WHERE received_ms > 0"),
              std::vector<std::string>{"0"});
    // Pretends that a later build has migrated the database. Open must then return null and name
    // both versions in its message.
    RawSql(url, "UPDATE schema_version SET version = 99");
    std::string error;
    EXPECT_FALSE(Open(&error));
    EXPECT_NE(error.find("schema version 99, newer than this build's " +
                         std::to_string(ServerStore::kSchemaVersion)),
              std::string::npos)
        << error;
}

TEST_P(StoreTest, AStoredRowTheGameWouldRefuseIsLeftOutOfTheReply) {
    ServerThread server(Def());
    ASSERT_TRUE(server.Ok()) << server.Error();
    std::string error;
    auto& store = server.Server().Store();
    // SetOverride accepts this value and the malformed one below, so the filtering is tested where
    // the reply is built. 99999999999 doesn't fit a 32-bit integer, whose largest value is
    // 2,147,483,647.
    ASSERT_TRUE(store.SetOverride("*", "ANDROID_Rate_StepShow", "99999999999", error));
    ASSERT_TRUE(store.SetOverride("*", "ANDROID_Push_LinkGame", "not json", error));
    ASSERT_TRUE(store.SetOverride("*", "ANDROID_Inter_StepShow", "3", error));
    RawReply reply =
        Exchange(server.Port(), "GET /api/remote_config.jsp?player_id=p HTTP/1.1\r\nHost: a\r\naccess-key: " +
                                    std::string(kAccessKey) + "\r\n\r\n");
    ASSERT_EQ(reply.status, 200);
    auto data = nlohmann::json::parse(reply.body)["data"];
    // The first two keys come back with values other than the stored ones, while the valid third
    // override still arrives as 3. One bad row doesn't spoil the rest of the reply.
    EXPECT_EQ(data["ANDROID_Rate_StepShow"], 5);
    EXPECT_EQ(data["ANDROID_Push_LinkGame"], "");
    EXPECT_EQ(data["ANDROID_Inter_StepShow"], 3);
}

// The parameter also serves as the test name's suffix, so it may hold only characters that
// googletest allows in names, which rules out a url here.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(OldSqliteFile, AFileFromBeforeVersionedSchemasIsAdoptedWithItsRows) {
    support::TempDir dir;
    std::string url = "sqlite:" + (dir / "services.sqlite").string();
    // Builds a file that has tables and a row but no schema_version table, so Open can't read a
    // version from it and has to recognise the old layout.
    RawSql(url,
           "CREATE TABLE remote_config (player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
           "PRIMARY KEY (player, key)); CREATE TABLE events (id INTEGER PRIMARY KEY, received_ms INTEGER NOT "
           "NULL, kind TEXT NOT NULL, client_time INTEGER NOT NULL, body TEXT NOT NULL); "
           "INSERT INTO events VALUES (1, 5, 'CSLoadGameLog', 1, '{}');");
    std::string error;
    auto store = ServerStore::Open(StoreDef{.url = url}, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->SchemaVersion(), ServerStore::kSchemaVersion);
    // The row inserted by hand must still be there, which shows that the tables were adopted and
    // not recreated.
    EXPECT_EQ(store->EventCount(), 1);
}

// A database from the version with B-tree time indexes and collated keys is upgraded in place: its rows
// and keys keep working, and retention still finds what is old through the new indexes.
TEST(OldPostgresDatabase, TheTimeIndexesAndKeysAreRebuiltKeepingRowsAndKeys) {
    std::string why;
    std::string url = FreshDatabase(why);
    ASSERT_FALSE(url.empty()) << why;
    // Used before and after the downgrade below. EXPECT_TRUE only records a failure, so the
    // callers assert on the pointer before they use it.
    auto open = [&] {
        std::string error;
        auto store = ServerStore::Open(StoreDef{.url = url}, error);
        EXPECT_TRUE(store) << error;
        return store;
    };
    {
        auto store = open();
        ASSERT_TRUE(store);
        ASSERT_EQ(store->Add({.kind = "CSLoadGameLog", .body = LoadRecord(), .idempotencyKey = "before"}),
                  StoreResult::Stored);
    }
    // Turns the current schema back into version 2 by hand: B-tree indexes (PostgreSQL's default
    // kind), a key column with the default collation, and the version number that makes the next
    // Open migrate. None of these statements returns rows, hence the empty result.
    EXPECT_EQ(RawSql(url, "DROP INDEX events_received, user_notices_received, request_keys_received; "
                          "CREATE INDEX events_received ON events (received_ms); "
                          "CREATE INDEX user_notices_received ON user_notices (received_ms); "
                          "CREATE INDEX request_keys_received ON request_keys (received_ms); "
                          "ALTER TABLE request_keys ALTER COLUMN key TYPE TEXT COLLATE \"default\"; "
                          "UPDATE schema_version SET version = 2"),
              std::vector<std::string>{});
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->SchemaVersion(), ServerStore::kSchemaVersion);
    // Asks PostgreSQL's catalog for the access method of each index. Checking the version number
    // alone wouldn't show that the indexes were really rebuilt.
    EXPECT_EQ(RawSql(url, "SELECT a.amname FROM pg_class c JOIN pg_am a ON a.oid = c.relam WHERE c.relname "
                          "IN ('events_received', 'user_notices_received', 'request_keys_received')"),
              (std::vector<std::string>{"brin", "brin", "brin"}));
    // The key stored before the downgrade must still be recognised after its column changed
    // collation twice.
    EXPECT_EQ(store->Add({.kind = "CSLoadGameLog", .body = LoadRecord(), .idempotencyKey = "before"}),
              StoreResult::Duplicate);
    EXPECT_EQ(store->EventCount(), 1);
    EXPECT_EQ(store->Prune(services::server::NowMs() - 86'400'000), 0);
    // Unlike the call above, this cutoff lies ahead of both rows. Removing the key with its event
    // is what lets the last Add store "before" again.
    EXPECT_EQ(store->Prune(services::server::NowMs() + 1000), 2); // the event and its key
    EXPECT_EQ(store->Add({.kind = "CSLoadGameLog", .body = LoadRecord(), .idempotencyKey = "before"}),
              StoreResult::Stored);
}

TEST(ManyInstances, ServersOverOneDatabaseShareConfigurationListsAndKeys) {
    std::string why;
    std::string url = FreshDatabase(why);
    ASSERT_FALSE(url.empty()) << why;
    support::TempDir dir;
    std::vector<std::unique_ptr<ServerThread>> servers;
    for (int i = 0; i < 3; ++i) {
        // Every server has its own data directory, so the database is the only place where they
        // can share anything.
        servers.push_back(std::make_unique<ServerThread>(
            services::server::ServerDef{.dataDir = dir / std::to_string(i), .database = url}));
        ASSERT_TRUE(servers.back()->Ok()) << servers.back()->Error();
    }
    std::string error;
    // The override is written through server 0 and the list through server 1, then both are read
    // from all three. At least two servers must therefore serve a value that another one wrote.
    ASSERT_TRUE(servers[0]->Server().Store().SetOverride("*", "ANDROID_Inter_StepShow", "4", error)) << error;
    ASSERT_TRUE(servers[1]->Server().Store().SetMoreGamesList("<moregames>{base}/shared</moregames>", error));
    std::string config = "GET /api/remote_config.jsp?player_id=p HTTP/1.1\r\nHost: a\r\naccess-key: " +
                         std::string(kAccessKey) + "\r\n\r\n";
    std::string good = std::string("/?apikey=") + kReportKey;
    for (auto& server : servers) {
        RawReply reply = Exchange(server->Port(), config);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(nlohmann::json::parse(reply.body)["data"]["ANDROID_Inter_StepShow"], 4);
        EXPECT_EQ(
            Exchange(server->Port(), "GET /more_game/files/android.xml HTTP/1.1\r\nHost: lb.test\r\n\r\n")
                .body,
            "<moregames>http://lb.test/shared</moregames>");
        EXPECT_EQ(
            Exchange(server->Port(), Post(good, LoadRecord(), "Idempotency-Key: one-record\r\n")).status,
            200);
    }
    // Three servers received the same key and each answered 200, but only one row exists, so
    // duplicates are detected across instances.
    EXPECT_EQ(servers[2]->Server().Store().EventCount(), 1);
}

} // namespace
} // namespace services_server_test
