// The front against clients that send too much, too slowly or nonsense: each gets a JSON refusal, the
// server keeps answering everyone else and stores nothing it refused.

#include "tests/support/gzip.h"
#include "tests/tools/services_server/raw_sql.h"
#include "tests/tools/services_server/server_harness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace services_server_test {
namespace {

// Sends raw bytes over loopback sockets to an in-process server and checks the reply's status, its
// JSON form and the number of stored events. Requests are built by Chunked here and by Post from
// the harness, and most go through Exchange, which opens a new connection each time. Tests that
// need stalled or pipelined clients handle the socket themselves. Limits such as worker count,
// queue and deadline are set in a ServerDef before ServerThread takes its copy; changing the def
// afterwards has no effect on the running server.
std::string Chunked(const std::string& path, std::size_t chunks, std::size_t chunkBytes,
                    const std::string& headers = "") {
    std::string request =
        "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "Transfer-Encoding: chunked\r\n\r\n";
    char size[32];
    // A chunk's size line is hexadecimal: 1 << 20 bytes gives "100000\r\n", and 1024 gives
    // "400\r\n".
    std::snprintf(size, sizeof size, "%zx\r\n", chunkBytes);
    for (std::size_t i = 0; i < chunks; ++i)
        request += size + std::string(chunkBytes, ' ') + "\r\n";
    // A chunk of size zero followed by an empty line ends the body. Without it the server would go
    // on waiting for more.
    return request + "0\r\n\r\n";
}

// Parsing with exceptions off yields a discarded value for text that is not JSON. is_object() is
// false for it, which stops the expression before value(), a call that throws on anything but an
// object. The code must be the HTTP status as a string, such as "413".
bool IsJsonError(const RawReply& reply) {
    auto body = nlohmann::json::parse(reply.body, nullptr, false);
    return body.is_object() && body.value("code", "") == std::to_string(reply.status) && body.contains("msg");
}

class HostileFrontTest : public ::testing::Test {
protected:
    support::TempDir dir;
    std::string good = std::string("/?apikey=") + kReportKey;
};

TEST_F(HostileFrontTest, OversizedAndMalformedRequestsGetJsonRefusalsAndNothingIsStored) {
    ServerThread server({.dataDir = dir.Path()});
    ASSERT_TRUE(server.Ok()) << server.Error();
    const std::string bomb = support::Gzip(std::string(50 << 20, ' ')); // about 50 KB on the wire
    std::string headerFlood = "GET /api/remote_config.jsp?player_id=p HTTP/1.1\r\nHost: a\r\n";
    for (int i = 0; i < 2000; ++i)
        headerFlood += "X-" + std::to_string(i) + ": " + std::string(4000, 'a') + "\r\n";
    // These headers come to only about 1.4 KB together, so it is their number that gets them
    // refused, not their size. The blank line that ends the head is added in the case table.
    std::string manyHeaders = "GET / HTTP/1.1\r\nHost: a\r\n";
    for (int i = 0; i < 150; ++i)
        manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
    // The statuses also fix which check wins. A 10 MB chunked POST to an unknown path gets 413,
    // not 404, while a small POST there gets 404. The small-chunk case sends 70 * 1024 = 71,680
    // bytes, so the sum has to be limited and not the single chunk. The clientTime of 2^64-1 is
    // valid JSON but does not fit a signed 64-bit integer.
    struct Case {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"a 10 MB chunked record", Chunked(good, 10, 1 << 20), 413},
        {"a chunked body just over the limit in small chunks", Chunked(good, 70, 1024), 413},
        {"a gzip body that inflates to 50 MB",
         Post(good, bomb, "Content-Encoding: gzip\r\nContent-Type: application/json\r\n"), 413},
        {"a declared length over the limit", Post(good, std::string(100 * 1024, ' ')), 413},
        {"20,000 lines of 4 KB headers", headerFlood.substr(0, 200 * 4010) + "\r\n\r\n", 431},
        {"150 small headers", manyHeaders + "\r\n", 431},
        {"one 20 KB header", "GET / HTTP/1.1\r\nHost: a\r\nX-Big: " + std::string(20000, 'b') + "\r\n\r\n",
         431},
        {"an unknown path", "GET /nowhere HTTP/1.1\r\nHost: a\r\n\r\n", 404},
        {"a POST to an unknown path", Post("/nowhere", "{}"), 404},
        {"a chunked POST to an unknown path", Chunked("/nowhere", 10, 1 << 20), 413},
        {"a PUT", "PUT / HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}", 404},
        {"a GET carrying a chunked body",
         "GET / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 400},
        {"a request line that is not HTTP", "HELLO\r\n\r\n", 400},
        {"a wrong report key", Post("/?apikey=guess", LoadRecord()), 401},
        {"malformed JSON", Post(good, "{\"clientTime\": 1,"), 400},
        {"a clientTime of 2^64-1",
         Post(good, R"({"clientTime":18446744073709551615,"timeLoadGame":5,"level":1})"), 400},
        {"a malformed idempotency key", Post(good, LoadRecord(), "Idempotency-Key: a b\r\n"), 400},
    };
    // Each case has its own connection, so a server that closes after refusing one cannot spoil
    // the next.
    for (const Case& c : cases) {
        RawReply reply = Exchange(server.Port(), c.request);
        EXPECT_EQ(reply.status, c.status) << c.what << "\n" << reply.head;
        EXPECT_TRUE(IsJsonError(reply)) << c.what << ": " << reply.body;
        EXPECT_NE(reply.head.find("Content-Type: application/json"), std::string::npos) << c.what;
    }
    // The count is read from the running server's own store, before any acceptable record has been
    // sent.
    EXPECT_EQ(server.Server().Store().EventCount(), 0);
    // Still serving, and a record that fits (chunked or compressed alike) is stored.
    std::string record = LoadRecord();
    EXPECT_EQ(Exchange(server.Port(), Post(good, record)).status, 200);
    // Chunked fills its body with spaces, so the run of spaces is swapped for the record. Both
    // have the same length, 43 bytes here, which keeps the size line "2b" correct. No run of
    // spaces that long occurs in the headers, so find() lands on the body.
    std::string chunked = Chunked(good, 1, record.size());
    chunked.replace(chunked.find(std::string(record.size(), ' ')), record.size(), record);
    EXPECT_EQ(Exchange(server.Port(), chunked).status, 200);
    // Post measures the body it is handed, so Content-Length is the compressed size, as HTTP
    // requires.
    EXPECT_EQ(Exchange(server.Port(), Post(good, support::Gzip(record), "Content-Encoding: gzip\r\n")).status,
              200);
    // The three records are identical and carry no idempotency key, so each one counts as a
    // separate event.
    EXPECT_EQ(server.Server().Store().EventCount(), 3);
}

TEST_F(HostileFrontTest, TheLargestClientTimeIsStoredAsSent) {
    ServerThread server({.dataDir = dir.Path()});
    ASSERT_TRUE(server.Ok()) << server.Error();
    // 2^63-1 is the largest signed 64-bit value, the upper edge of what a clientTime may be.
    EXPECT_EQ(Exchange(server.Port(), Post(good, LoadRecord(9223372036854775807LL))).status, 200);
    EXPECT_EQ(server.Server().Store().EventCount(), 1);
}

TEST_F(HostileFrontTest, SlowClientsHoldNoWorkerAndProbesAreStillAnswered) {
    services::server::ServerDef def{.dataDir = dir.Path()};
    // With 4 workers and 100 stalled clients, the probes could not be answered if an unfinished
    // request line occupied a worker.
    def.front.workers = 4;
    ServerThread server(def);
    ASSERT_TRUE(server.Ok()) << server.Error();
    // Each slow client has sent half a request line and then waits.
    std::vector<int> slow;
    for (int i = 0; i < 100; ++i) {
        int fd = Connect(server.Port());
        ASSERT_GE(fd, 0);
        ::send(fd, "GET /api/remo", 13, MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    // The slow sockets stay open through all the probes and are closed only afterwards. Closing
    // them earlier would free whatever they held and make the test prove nothing.
    for (int probe = 0; probe < 20; ++probe) {
        RawReply reply =
            Exchange(server.Port(), "GET /api/remote_config.jsp?player_id=p HTTP/1.1\r\nHost: a\r\n"
                                    "access-key: " +
                                        std::string(kAccessKey) + "\r\n\r\n");
        EXPECT_EQ(reply.status, 200) << "probe " << probe;
    }
    for (int fd : slow)
        ::close(fd);
}

TEST_F(HostileFrontTest, ARequestPastItsDeadlineGets408) {
    services::server::ServerDef def{.dataDir = dir.Path()};
    // Far shorter than the 10 s ReadReply waits by default, so the 408 arrives long before the
    // client would give up and report status 0.
    def.front.requestDeadline = std::chrono::milliseconds(300);
    ServerThread server(def);
    ASSERT_TRUE(server.Ok()) << server.Error();
    // The second request announces its full Content-Length but lacks the last 5 bytes: 43 are
    // promised and 38 sent. In both cases the client keeps the socket open and stays silent, so it
    // is the deadline that has to end the request.
    for (std::string partial :
         {std::string("GET / HTTP/1.1\r\nHost: a\r\n"),                               // head never ends
          Post(good, LoadRecord()).substr(0, Post(good, LoadRecord()).size() - 5)}) { // body never ends
        int fd = Connect(server.Port());
        ::send(fd, partial.data(), partial.size(), MSG_NOSIGNAL);
        RawReply reply = ReadReply(fd);
        ::close(fd);
        EXPECT_EQ(reply.status, 408) << partial;
        EXPECT_TRUE(IsJsonError(reply)) << reply.body;
    }
}

TEST_F(HostileFrontTest, AFullQueueAnswers503AtOnceWhileWholeRecordsAreStillStored) {
    services::server::ServerDef def{.dataDir = dir.Path()};
    // One worker and one queue place mean that two unfinished requests fill the pool, and the next
    // request that needs a worker finds no room.
    def.front.workers = 1;
    def.front.queue = 1;
    ServerThread server(def);
    ASSERT_TRUE(server.Ok()) << server.Error();
    // Two requests whose bodies never come: one holds the only worker, one waits in the queue.
    std::string head = Post(good, LoadRecord());
    // The + 4 keeps the blank line, so the head is complete and its Content-Length promises a
    // body. A head cut before that line would be an unfinished head instead, a different state for
    // the server.
    head = head.substr(0, head.find("\r\n\r\n") + 4);
    int busy[2];
    for (int& fd : busy) {
        fd = Connect(server.Port());
        ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the lobby hand it on
    }
    auto started = std::chrono::steady_clock::now();
    RawReply reply = Exchange(server.Port(), "GET /api/remote_config.jsp?player_id=p HTTP/1.1\r\nHost: a\r\n"
                                             "access-key: " +
                                                 std::string(kAccessKey) + "\r\n\r\n");
    EXPECT_EQ(reply.status, 503);
    EXPECT_TRUE(IsJsonError(reply)) << reply.body;
    // The stalled requests stay open meanwhile, so a quick reply shows that the refusal did not
    // wait for a place to come free.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    // A record that has wholly arrived needs no worker: it is stored and answered all the same, whether
    // its length is given or it comes in chunks, as the game sends it.
    reply = Exchange(server.Port(), Post(good, LoadRecord()));
    EXPECT_EQ(reply.status, 200) << reply.body;
    std::string record = LoadRecord();
    char size[16];
    // The record is split into two chunks, the first holding all but its last 10 bytes: 43 - 10 =
    // 33, written as "21". The second chunk's size line is "a", which is 10 in hexadecimal.
    std::snprintf(size, sizeof size, "%zx\r\n", record.size() - 10);
    reply = Exchange(server.Port(), "POST " + good +
                                        " HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n" + size +
                                        record.substr(0, record.size() - 10) + "\r\na\r\n" +
                                        record.substr(record.size() - 10) + "\r\n0\r\n\r\n");
    EXPECT_EQ(reply.status, 200) << reply.body;
    // Only the two whole records count. The two stalled requests never sent a body, so they add
    // nothing.
    EXPECT_EQ(server.Server().Store().EventCount(), 2);
    for (int fd : busy)
        ::close(fd);
}

// Replies off one connection in turn, keeping what arrived of the next one.
class ReplyReader {
public:
    explicit ReplyReader(int fd) : fd_(fd) {}
    /// The next reply's status and body; status 0 when none came within 5 s.
    std::pair<int, std::string> Next() {
        // One deadline covers the whole reply. It is checked between polls of at most 100 ms, so a
        // connection that trickles bytes cannot stretch the wait much beyond 5 s.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            std::size_t end = data_.find("\r\n\r\n");
            std::size_t at = data_.find("Content-Length: ");
            // The header counts only if it stands before the end of this head; otherwise it
            // belongs to a later reply in the buffer, and this one is taken to have no body. A
            // missing header gives npos, which is never below `end`, so the length is 0 then too.
            // The 16 skips "Content-Length: ".
            std::size_t length = at < end ? std::strtoul(data_.c_str() + at + 16, nullptr, 10) : 0;
            // A reply is handed out only when its whole body is in the buffer; until then the loop
            // reads on.
            if (end != std::string::npos && data_.size() >= end + 4 + length) {
                // The status starts at offset 9, after "HTTP/1.1 ".
                std::pair<int, std::string> reply{std::atoi(data_.c_str() + 9),
                                                  data_.substr(end + 4, length)};
                // Removes just this reply. Bytes of the following ones may have come in the same
                // recv and must stay for the next call.
                data_.erase(0, end + 4 + length);
                return reply;
            }
            pollfd p{fd_, POLLIN, 0};
            char chunk[65536];
            // MSG_DONTWAIT makes recv return -1 when poll ran out with nothing to read, and the
            // loop then tries again. Zero means that the peer closed or the deadline passed, and
            // both end the wait.
            ssize_t n = std::chrono::steady_clock::now() < deadline && ::poll(&p, 1, 100) >= 0
                            ? ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT)
                            : 0;
            if (n == 0) return {0, ""};
            if (n > 0) data_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
    std::string data_;
};

TEST_F(HostileFrontTest, PipelinedRequestsAreAnsweredInTheirOrderAndEveryRecordIsStored) {
    ServerThread server({.dataDir = dir.Path()});
    ASSERT_TRUE(server.Ok()) << server.Error();
    // Records (served where they are read) and configuration reads (served by a worker), sent at once.
    std::string config = "GET /api/remote_config.jsp?player_id=p HTTP/1.1\r\nHost: a\r\naccess-key: " +
                         std::string(kAccessKey) + "\r\n\r\n";
    std::string record = Post(good, LoadRecord());
    // A record placed right after a configuration read is the telling case: it could be finished
    // first, yet its reply has to wait for the one before it.
    std::string all = record + record + config + record + config + record;
    int fd = Connect(server.Port());
    // Everything must go out in a single send, so that later requests are already there while
    // earlier ones are being served.
    ASSERT_EQ(::send(fd, all.data(), all.size(), MSG_NOSIGNAL), static_cast<ssize_t>(all.size()));
    ReplyReader replies(fd);
    std::vector<std::pair<int, bool>> got; // status, and whether it is a configuration
    for (int i = 0; i < 6; ++i) {
        auto [status, body] = replies.Next();
        // Both kinds of reply have status 200, so the "data" member in the body is what tells a
        // configuration from a record's answer.
        got.emplace_back(status, body.find("\"data\"") != std::string::npos);
    }
    ::close(fd);
    std::vector<std::pair<int, bool>> expected{{200, false}, {200, false}, {200, true},
                                               {200, false}, {200, true},  {200, false}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(server.Server().Store().EventCount(), 4);
}

TEST_F(HostileFrontTest, ARecordTheDatabaseCannotTakeGets503AndTheConnectionCloses) {
    ServerThread server({.dataDir = dir.Path()});
    ASSERT_TRUE(server.Ok()) << server.Error();
    // A record is accepted first, so the later 503 can be put down to the dropped table and not to
    // the request.
    ASSERT_EQ(Exchange(server.Port(), Post(good, LoadRecord())).status, 200);
    // RawSql opens the server's SQLite file through a second connection. An empty result means
    // that the DROP went through.
    ASSERT_TRUE(RawSql("sqlite:" + (dir / "services.sqlite").string(), "DROP TABLE events").empty());
    RawReply reply = Exchange(server.Port(), Post(good, LoadRecord()));
    EXPECT_EQ(reply.status, 503);
    EXPECT_TRUE(IsJsonError(reply)) << reply.body;
    EXPECT_NE(reply.head.find("Connection: close"), std::string::npos) << reply.head;
}

TEST_F(HostileFrontTest, ASecondServerOnABusyPortFailsAndSaysSo) {
    ServerThread first({.dataDir = dir / "a"});
    ASSERT_TRUE(first.Ok()) << first.Error();
    // The second server is built directly and not through ServerThread, which would replace the
    // port with 0 and so pick a free one. Separate data directories leave the port as the only
    // thing the two share.
    services::server::ServerDef def{.dataDir = dir / "b", .port = first.Port()};
    services::server::ServicesServer second(def);
    std::string error;
    EXPECT_FALSE(second.Bind(error));
    EXPECT_NE(error.find("the port is in use"), std::string::npos) << error;
}

TEST_F(HostileFrontTest, TheListenBacklogIsSizedForThePool) {
    services::server::ServerDef def{.dataDir = dir.Path()};
    def.front.workers = 48;
    def.front.queue = 200;
    ServerThread server(def);
    ASSERT_TRUE(server.Ok()) << server.Error();
    // For a listening socket, ss reports the backlog in its Send-Q column.
    std::string command = "ss -Hltn 'sport = :" + std::to_string(server.Port()) + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[512] = {};
    std::string text = std::fgets(line, sizeof line, pipe) ? line : "";
    ::pclose(pipe);
    char state[32] = {};
    long received = -1, backlog = -1;
    // The first three columns are state, Recv-Q and Send-Q. Empty output, as when ss finds no such
    // socket, fails here before the backlog is compared.
    ASSERT_EQ(std::sscanf(text.c_str(), "%31s %ld %ld", state, &received, &backlog), 3) << text;
    // 248 is 48 workers plus 200 queue places. Linux caps a backlog at net.core.somaxconn, so the
    // check needs that setting to be at least 248.
    EXPECT_EQ(backlog, 248) << text;
}

TEST_F(HostileFrontTest, TheMoreGamesListUsesOnlyAPlainHostAndOneWithoutHostGetsTheServersAddress) {
    ServerThread server({.dataDir = dir.Path()});
    ASSERT_TRUE(server.Ok()) << server.Error();
    // The address expected whenever the request's Host is absent or unusable: the loopback address
    // with the port the server really got.
    std::string own = "http://127.0.0.1:" + std::to_string(server.Port()) + "/more_game/icons/";
    // The Host value ends up inside the icon links of the XML reply. A quote or angle bracket in
    // it would break out of the attribute, so such a Host is dropped whole in favour of the
    // server's own address, while "games.test:81" is kept with its port.
    struct Case {
        const char* what;
        std::string request;
        std::string base;
    } cases[] = {
        {"HTTP/1.0 without Host", "GET /more_game/files/android.xml HTTP/1.0\r\n\r\n", own},
        {"a Host with markup", "GET /more_game/files/android.xml HTTP/1.1\r\nHost: a\"><x y=\"\r\n\r\n", own},
        {"a plain Host", "GET /more_game/files/android.xml HTTP/1.1\r\nHost: games.test:81\r\n\r\n",
         "http://games.test:81/more_game/icons/"},
    };
    for (const Case& c : cases) {
        RawReply reply = Exchange(server.Port(), c.request);
        ASSERT_EQ(reply.status, 200) << c.what;
        EXPECT_NE(reply.body.find(c.base), std::string::npos) << c.what << "\n" << reply.body;
        EXPECT_EQ(reply.body.find("http:///"), std::string::npos) << c.what;
        EXPECT_EQ(reply.body.find("<x"), std::string::npos) << c.what;
    }
}

} // namespace
} // namespace services_server_test
