// A 2xx promises the record is committed: kill the server with SIGKILL under load, and every record it
// acknowledged is in the database, on both stores.

#include "tests/tools/services_server/raw_sql.h"
#include "tests/tools/services_server/server_harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>

namespace services_server_test {
namespace {

// Starts the real server binary, loads it from 16 client threads, kills it and compares the keys
// the clients saw answered with 200 against those in the database. Three rounds reuse one
// database, so each later round also starts a server on what a killed one left. The clients share
// only the acknowledged set, guarded by a mutex, and a stop flag. Keys such as "r0-c3-17" name
// round, client and request, which keeps them unique and lets a round find its own.
class KillTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KillTest, EveryAcknowledgedRecordSurvivesAKill) {
    support::TempDir dir;
    std::string url = "sqlite:" + (dir / "services.sqlite").string();
    if (GetParam() == "postgresql") {
        std::string why;
        url = FreshDatabase(why);
        ASSERT_FALSE(url.empty()) << why;
    }
    for (int round = 0; round < 3; ++round) {
        ServerBinary server(dir / "server",
                            {"--data-dir", dir.Path().string(), "--database", url, "--port", "0"});
        ASSERT_TRUE(server.Ok()) << server.Stderr();
        std::mutex mutex;
        std::set<std::string> acknowledged;
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        for (int c = 0; c < 16; ++c)
            clients.emplace_back([&, c] {
                int fd = Connect(server.Port());
                for (int i = 0; fd >= 0 && !stop; ++i) {
                    std::string key =
                        "r" + std::to_string(round) + "-c" + std::to_string(c) + "-" + std::to_string(i);
                    std::string request = Post(std::string("/?apikey=") + kReportKey, LoadRecord(i),
                                               "Idempotency-Key: " + key + "\r\n");
                    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
                        static_cast<ssize_t>(request.size()))
                        break;
                    RawReply reply = ReadReply(fd, 5000);
                    // Such a record may or may not have been committed. It is left out of the set,
                    // as no promise was made for it.
                    if (reply.status == 0) break; // the server is gone: this one is not acknowledged
                    if (reply.status == 200) {
                        std::lock_guard lock(mutex);
                        acknowledged.insert(key);
                    }
                    // The server may end a connection after a reply, and the client then carries
                    // on over a new one. A failed Connect gives -1, which ends the loop.
                    if (reply.head.find("Connection: close") != std::string::npos) {
                        ::close(fd);
                        fd = Connect(server.Port());
                    }
                }
                if (fd >= 0) ::close(fd);
            });
        // Waits for 2000 acknowledgements while the clients keep sending. The lock is held just
        // for the size check, so they are not held up during the sleep.
        while ([&] {
            std::lock_guard lock(mutex);
            return acknowledged.size() < 2000u;
        }())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The kill comes before the stop flag; the other way round, the clients could finish their
        // requests and the server would die idle. Kill also waits for the process to end, so
        // nothing more is written once the database is read.
        server.Kill(SIGKILL);
        stop = true;
        for (std::thread& t : clients)
            t.join();
        std::vector<std::string> stored =
            RawSql(url, "SELECT key FROM request_keys WHERE key LIKE 'r" + std::to_string(round) + "-%'");
        std::set<std::string> storedKeys(stored.begin(), stored.end());
        std::size_t missing = 0;
        // The clients have been joined, so the set is read without the lock. Only acknowledged
        // keys that are missing count; stored keys without an acknowledgement are allowed.
        for (const std::string& key : acknowledged)
            missing += storedKeys.count(key) == 0;
        EXPECT_EQ(missing, 0u) << "round " << round << ": " << acknowledged.size() << " acknowledged";
        // Each stored key carries exactly one record.
        EXPECT_EQ(RawSql(url, "SELECT COUNT(*) FROM events"),
                  RawSql(url, "SELECT COUNT(*) FROM request_keys"));
    }
}

// The lambda uses the parameter as the test name's suffix, so results end in /sqlite or
// /postgresql instead of a number.
INSTANTIATE_TEST_SUITE_P(Stores, KillTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace services_server_test
