#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/net/http_system.h"
#include "engine/net/secrets.h"
#include "tests/engine/net/http_test_support.h"
#include "tests/engine/net/loopback_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace engine {
namespace {

using testing::LogCapture;
using testing::LoopbackServer;
using testing::PollUntilDone;

// A loopback socket in a fixed state: listening but never accepting (the kernel completes connections,
// nobody answers), or bound and closed again (a port that refuses).
class RawPort {
public:
    explicit RawPort(bool listening) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (listening)
            listen(fd_, 4);
        else
            Close();
    }
    ~RawPort() { Close(); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    int port_ = 0;
};

class Http : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    HttpResponse Run(HttpRequestDef def) {
        HttpRequest request = client.Send(std::move(def));
        EXPECT_TRUE(PollUntilDone(client, request));
        return request.Response();
    }

    LoopbackServer server;
    HttpClient client;
};

TEST_F(Http, GetDeliversStatusBodyAndHeadersAndSendsOurHeaders) {
    server.Routes().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Reply", "yes");
        res.set_content("héllo " + req.get_header_value("X-Asked"), "text/plain; charset=utf-8");
    });
    // Mapping libcurl on a worker, asked for twice, while the first request opens it too.
    HttpClient::PreloadLibraries();
    HttpClient::PreloadLibraries();
    server.Start();
    HttpResponse r = Run({.url = server.Url("/hello"), .headers = {{"X-Asked", "dog"}}});
    EXPECT_EQ(r.error, HttpError::None);
    EXPECT_TRUE(r.IsSuccess());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "héllo dog");
    EXPECT_EQ(r.Header("x-reply"), "yes");
}

TEST_F(Http, AServerErrorIsAResponseNotANetworkError) {
    server.Routes().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("boom", "text/plain");
    });
    server.Start();
    HttpResponse r = Run({.url = server.Url("/fail")});
    EXPECT_TRUE(r.HasStatus());
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "boom");
}

TEST_F(Http, PostSendsTheBodyWholeOrChunked) {
    server.Routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Transfer-Encoding") + "|" + req.body, "text/plain");
    });
    server.Start();
    std::string body(100 * 1024, 'a');
    body += "✓ end";
    HttpHeaders type = {{"Content-Type", "text/plain; charset=utf-8"}};
    HttpResponse whole =
        Run({.method = HttpMethod::Post, .url = server.Url("/echo"), .headers = type, .body = body});
    EXPECT_EQ(whole.status, 200) << whole.message;
    EXPECT_TRUE(whole.body == "|" + body) << whole.body.size();
    HttpResponse chunked = Run({.method = HttpMethod::Post,
                                .url = server.Url("/echo"),
                                .headers = type,
                                .body = body,
                                .chunkedUpload = true,
                                .uploadChunkBytes = 4096});
    EXPECT_EQ(chunked.status, 200) << chunked.message;
    EXPECT_TRUE(chunked.body == "chunked|" + body) << chunked.body.size();
}

// A second host that fishes for keys: a keyed request redirected there must not arrive with its key.
TEST_F(Http, AKeyedRequestFollowsNoRedirectOffItsOrigin) {
    LoopbackServer fishing;
    std::atomic<int> fished{0}, reached{0};
    fishing.Routes().Get("/catch", [&](const httplib::Request& req, httplib::Response& res) {
        ++reached;
        if (req.has_header("access-key") || req.has_param("apikey")) ++fished;
        res.set_content("caught", "text/plain");
    });
    fishing.Start();
    const std::string away = fishing.Url("/catch");
    server.Routes().Get(
        "/away", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(away, 302); });
    server.Routes().Get(
        "/here", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/landed", 307); });
    server.Routes().Get("/landed", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("landed " + req.get_header_value("access-key"), "text/plain");
    });
    server.Start();
    const HttpHeaders key = {{"access-key", "0f4e1c52-9a77-4c1e-b0a3-5d2f7e9c8b61"}};
    struct Case {
        const char* what;
        std::string path;
        HttpHeaders headers;
        HttpError error;
        std::string body;
    } cases[] = {
        {"a keyed request to another port", "/away", key, HttpError::Redirect, ""},
        {"a request keyed in its query to another port",
         "/away?apikey=reportkey",
         {},
         HttpError::Redirect,
         ""},
        {"a keyed request within its origin", "/here", key, HttpError::None,
         "landed 0f4e1c52-9a77-4c1e-b0a3-5d2f7e9c8b61"},
        {"a request without a key to another port", "/away", {}, HttpError::None, "caught"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        HttpResponse r = Run({.url = server.Url(c.path), .headers = c.headers});
        EXPECT_EQ(r.error, c.error) << c.what << ": " << r.message;
        EXPECT_EQ(r.body, c.body) << c.what;
        if (c.error == HttpError::Redirect) {
            EXPECT_TRUE(log.Contains("leaves the origin")) << c.what;
        }
    }
    EXPECT_EQ(fished.load(), 0);
    EXPECT_EQ(reached.load(), 1); // only the request without a key went there
}

TEST_F(Http, AChunkedPostFollowsARedirectThatKeepsTheMethodWithinItsOrigin) {
    server.Routes().Post(
        "/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new", 307); });
    server.Routes().Post("/new", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("access-key") + "|" + req.body, "text/plain");
    });
    server.Start();
    HttpResponse r = Run({.method = HttpMethod::Post,
                          .url = server.Url("/old"),
                          .headers = {{"access-key", "0f4e1c52-9a77-4c1e-b0a3-5d2f7e9c8b61"}},
                          .body = std::string(1024, 'r'),
                          .chunkedUpload = true,
                          .uploadChunkBytes = 4096});
    EXPECT_EQ(r.status, 200) << r.message;
    EXPECT_EQ(r.body, "0f4e1c52-9a77-4c1e-b0a3-5d2f7e9c8b61|" + std::string(1024, 'r'));
}

// Redirects keep libcurl's rules: a 303 (or a 301/302 after a POST) becomes a GET without the body,
// relative addresses resolve against the request's, a loop ends after five hops, and only http(s) is
// followed; a keyed request stays on its origin, scheme included.
TEST_F(Http, RedirectsChangeTheMethodResolveRelativeAddressesAndStopAtFiveHops) {
    server.Routes().Post("/see-other", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/show", 303);
    });
    server.Routes().Post(
        "/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/show", 301); });
    server.Routes().Post(
        "/kept", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("show", 308); });
    auto show = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "|" + req.body, "text/plain");
    };
    server.Routes().Get("/show", show);
    server.Routes().Post("/show", show);
    server.Routes().Get("/dir/loop", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect("loop?n=" + std::to_string(std::atoi(req.get_param_value("n").c_str()) + 1), 302);
    });
    server.Routes().Get("/to-https", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("https://127.0.0.1:1/secure", 302);
    });
    server.Routes().Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/file", 302);
    });
    server.Start();
    const HttpHeaders key = {{"access-key", "0f4e1c52-9a77-4c1e-b0a3-5d2f7e9c8b61"}};
    struct Case {
        const char* what;
        HttpMethod method;
        std::string path;
        HttpHeaders headers;
        HttpError error;
        std::string body;
    } cases[] = {
        {"303 after a POST", HttpMethod::Post, "/see-other", {}, HttpError::None, "GET|"},
        {"301 after a POST", HttpMethod::Post, "/moved", {}, HttpError::None, "GET|"},
        {"308 to a relative address", HttpMethod::Post, "/kept", {}, HttpError::None, "POST|sent"},
        {"a loop", HttpMethod::Get, "/dir/loop", {}, HttpError::Network, ""},
        {"a redirect to https, which libcurl carries on (to a closed port)",
         HttpMethod::Get,
         "/to-https",
         {},
         HttpError::Network,
         ""},
        {"a keyed request sent to https", HttpMethod::Get, "/to-https", key, HttpError::Redirect, ""},
        {"a redirect to ftp", HttpMethod::Get, "/to-ftp", {}, HttpError::Network, ""},
    };
    for (const Case& c : cases) {
        HttpResponse r =
            Run({.method = c.method, .url = server.Url(c.path), .headers = c.headers, .body = "sent"});
        EXPECT_EQ(r.error, c.error) << c.what << ": " << r.message;
        EXPECT_EQ(r.body, c.body) << c.what;
    }
}

// A server that keeps its connections serves the next request on the same one; one it closed while idle
// is noticed, and the request goes on a new connection.
TEST_F(Http, KeptConnectionsServeTheNextRequestAndAClosedOneIsReplaced) {
    server.Routes().set_keep_alive_max_count(100);
    server.Routes().set_keep_alive_timeout(1);
    std::mutex mutex;
    std::set<int> ports;
    auto seen = [&] {
        std::lock_guard lock(mutex);
        return ports.size();
    };
    server.Routes().Post("/count", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        ports.insert(req.remote_port);
        res.set_content(req.body, "text/plain");
    });
    server.Start();
    for (int i = 0; i < 5; ++i) {
        HttpResponse r =
            Run({.method = HttpMethod::Post, .url = server.Url("/count"), .body = std::to_string(i)});
        EXPECT_EQ(r.body, std::to_string(i)) << r.message;
    }
    EXPECT_EQ(seen(), 1u) << "five requests, one connection";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the server closes the idle connection
    HttpResponse after = Run({.method = HttpMethod::Post, .url = server.Url("/count"), .body = "later"});
    EXPECT_EQ(after.body, "later") << after.message;
    EXPECT_EQ(seen(), 2u);
}

TEST_F(Http, ASilentServerTimesOut) {
    RawPort silent(true);
    LogCapture log;
    HttpResponse r = Run({.url = silent.Url(), .timeoutSeconds = 0.2});
    EXPECT_EQ(r.error, HttpError::Timeout);
    EXPECT_FALSE(r.HasStatus());
    EXPECT_TRUE(log.Contains("failed (timeout)"));
}

TEST_F(Http, ARefusedConnectionIsANetworkError) {
    RawPort closed(false);
    HttpResponse r = Run({.url = closed.Url()});
    EXPECT_EQ(r.error, HttpError::Network);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.message.empty());
}

// With a length header curl refuses before reading; a chunked reply is cut off while it streams in.
TEST_F(Http, ABodyOverTheCapIsRefusedWithALogLine) {
    server.Routes().Get("/sized", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    server.Routes().Get("/streamed", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            std::string piece(1000, 'y');
            for (int i = 0; i < 5; ++i)
                sink.write(piece.data(), piece.size());
            sink.done();
            return true;
        });
    });
    server.Start();
    for (const char* path : {"/sized", "/streamed"}) {
        LogCapture log;
        HttpResponse r = Run({.url = server.Url(path), .maxBodyBytes = 1000});
        EXPECT_EQ(r.error, HttpError::TooLarge) << path;
        EXPECT_TRUE(r.body.empty()) << path;
        EXPECT_TRUE(log.Contains("refused: the reply body is larger than the cap of 1000 bytes")) << path;
        HttpResponse fits = Run({.url = server.Url(path), .maxBodyBytes = 5000});
        EXPECT_TRUE(fits.IsSuccess()) << path;
    }
}

TEST_F(Http, AReplyThatIsNotUtf8IsRefusedUnlessBytesWereAskedFor) {
    server.Routes().Get("/latin1", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("caf\xE9", "text/plain; charset=iso-8859-1");
    });
    server.Start();
    LogCapture log;
    HttpResponse text = Run({.url = server.Url("/latin1")});
    EXPECT_EQ(text.error, HttpError::NotUtf8);
    EXPECT_TRUE(text.body.empty());
    EXPECT_TRUE(log.Contains("refused: the reply is not UTF-8 text"));
    HttpResponse bytes = Run({.url = server.Url("/latin1"), .textReply = false});
    EXPECT_EQ(bytes.body, "caf\xE9");
}

TEST_F(Http, UnsafeOrForeignRequestsNeverStartAndStillReportThroughTheCallback) {
    struct Case {
        const char* name;
        HttpRequestDef def;
    };
    const Case cases[] = {
        {"file scheme", {.url = "file:///etc/passwd"}},
        {"no scheme", {.url = "127.0.0.1/x"}},
        {"header injection", {.url = "http://127.0.0.1:1/", .headers = {{"X-Id", "1\r\nX-Admin: yes"}}}},
    };
    for (const Case& c : cases) {
        int calls = 0;
        HttpRequest request = client.Send(c.def, [&](const HttpResponse& r) {
            ++calls;
            EXPECT_EQ(r.error, HttpError::InvalidRequest) << c.name;
        });
        EXPECT_FALSE(request.Done()) << "outcomes arrive from Poll, like every other: " << c.name;
        client.Poll();
        EXPECT_TRUE(request.Done()) << c.name;
        EXPECT_EQ(calls, 1) << c.name;
    }
}

TEST_F(Http, CancelEndsARequestAndItsAwaitableResumes) {
    RawPort silent(true);
    HttpRequest request = client.Send({.url = silent.Url(), .timeoutSeconds = 30});
    WaitUntil wait = request.Wait();
    client.Poll();
    EXPECT_FALSE(wait.condition());
    request.Cancel();
    client.Poll();
    EXPECT_TRUE(wait.condition());
    EXPECT_EQ(request.Response().error, HttpError::Cancelled);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(Http, CallbacksMayStartTheNextRequest) {
    server.Routes().Get("/n", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("i"), "text/plain");
    });
    server.Start();
    std::vector<std::string> bodies;
    HttpRequest second;
    HttpRequest first = client.Get(server.Url("/n?i=1"), [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        second = client.Get(server.Url("/n?i=2"), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    ASSERT_TRUE(PollUntilDone(client, first));
    ASSERT_TRUE(PollUntilDone(client, second));
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

TEST_F(Http, SecretQueryValuesAndHeadersNeverReachTheLog) {
    Secrets::SetSecretNames({"api_key", "X-Access-Key"});
    server.Routes().Get("/svc", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    server.Start();
    RawPort closed(false);
    LogCapture log;
    Run({.url = server.Url("/svc?api_key=TOPSECRET1&level=3"), .headers = {{"X-Access-Key", "TOPSECRET2"}}});
    Run({.url = closed.Url() + "?api_key=TOPSECRET1", .headers = {{"Authorization", "Bearer TOPSECRET3"}}});
    ASSERT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("TOPSECRET"), std::string::npos) << line;
    }
    EXPECT_TRUE(log.Contains("/svc?api_key=***&level=3"));
    Secrets::SetSecretNames({});
}

// Four megabytes of text that compress well: the server gzips them for us (we ask for gzip).
std::string LargeText() {
    std::string text;
    for (int line = 0; text.size() < 4u * 1024 * 1024; ++line)
        text += "{\"level\":" + std::to_string(line % 97) + ",\"stars\":" + std::to_string(line % 3) + "}\n";
    return text;
}

TEST_F(Http, ACompressedReplyIsInflatedASliceAPollAndTheCapHoldsForTheInflatedBody) {
    const std::string text = LargeText();
    server.Routes().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(text, "application/json");
    });
    server.Start();
    HttpRequest request = client.Send({.url = server.Url("/big"), .maxBodyBytes = 8 * 1024 * 1024});
    int polls = 0;
    for (auto start = std::chrono::steady_clock::now();
         !request.Done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20); ++polls)
        client.Poll();
    ASSERT_TRUE(request.Done());
    ASSERT_TRUE(request.Response().IsSuccess()) << request.Response().message;
    EXPECT_EQ(request.Response().Header("Content-Encoding"), "gzip");
    EXPECT_EQ(request.Response().body.size(), text.size());
    EXPECT_TRUE(request.Response().body == text);
    EXPECT_GE(polls, 16) << "4 MB inflate over at least 16 Polls of 256 KB";

    HttpResponse capped = Run({.url = server.Url("/big"), .maxBodyBytes = 1024 * 1024});
    EXPECT_EQ(capped.error, HttpError::TooLarge) << "a few kilobytes on the wire, 4 MB inflated";
}

TEST_F(Http, ADamagedOrUnaskedEncodingIsAnErrorNotABody) {
    server.Routes().Get("/damaged", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("this is not gzip at all", "application/octet-stream");
        res.set_header("Content-Encoding", "gzip");
    });
    server.Routes().Get("/brotli", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("\x1b\x03\x00", "application/octet-stream");
        res.set_header("Content-Encoding", "br");
    });
    server.Start();
    HttpResponse damaged = Run({.url = server.Url("/damaged")});
    EXPECT_EQ(damaged.error, HttpError::Network);
    EXPECT_NE(damaged.message.find("damaged"), std::string::npos) << damaged.message;
    HttpResponse brotli = Run({.url = server.Url("/brotli")});
    EXPECT_EQ(brotli.error, HttpError::Network);
    EXPECT_NE(brotli.message.find("'br'"), std::string::npos) << brotli.message;
}

TEST_F(Http, TheServicesKeysAreMaskedWithoutAnySetting) {
    Secrets::SetSecretNames({});
    server.Routes().Get("/api/user.jsp", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("access-key"), "text/plain");
    });
    server.Start();
    LogCapture log;
    const std::string accessKey = "5f0c6b1e-8d2a-4c7e-9b3f-2a1d4e6f8c90";
    HttpResponse reply = Run({.url = server.Url("/api/user.jsp?key=REMOTEKEY1&apikey=REPORTKEY2&v=1"),
                              .headers = {{"access-key", accessKey}}});
    EXPECT_EQ(reply.body, accessKey) << "the header itself is sent unchanged";
    ASSERT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("REMOTEKEY1"), std::string::npos) << line;
        EXPECT_EQ(line.find("REPORTKEY2"), std::string::npos) << line;
    }
    EXPECT_TRUE(log.Contains("/api/user.jsp?key=***&apikey=***&v=1"));
    EXPECT_EQ(Secrets::RedactHeader("Access-Key", accessKey), "Access-Key: ***");
    EXPECT_EQ(Secrets::RedactText("echo " + accessKey), "echo ***") << "a sent key is masked anywhere";
}

struct Host : Component {};

Routine FetchStatus(HttpRequest request, long* status) {
    co_await request.Wait();
    *status = request.Response().status;
}

TEST(HttpRoutine, ARoutineAwaitsARequestThatTheFrameLoopPolls) {
    LoopbackServer server;
    server.Routes().Get(
        "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Start();
    World world;
    HttpPollSystem polling;
    world.AddSystem(&polling);
    long status = 0;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(FetchStatus(HttpClient::Instance().Get(server.Url("/ok")), &status));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (status == 0 && std::chrono::steady_clock::now() < deadline) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(status, 200);
    world.RemoveSystem(&polling);
}

} // namespace
} // namespace engine
