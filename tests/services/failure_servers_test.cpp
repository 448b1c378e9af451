// Servers that refuse, hang, fail, flood, send broken text or trickle: the frame loop stays responsive,
// nothing crashes, the configuration stays as it was and each failure is logged once, in one line.

#include "services/services_host.h"
#include "services_fixture.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/refusing_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using services::RemoteConfigManager;

namespace services_test {
namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

enum class Failure { Refuse, Hang, Error500, Oversized, NotUtf8, Trickle };

// A listening socket that never accepts: connections wait in its backlog until the client gives up.
class HangingPort {
public:
    HangingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
        listen(fd_, 16);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~HangingPort() { close(fd_); }
    HangingPort(const HangingPort&) = delete;
    HangingPort& operator=(const HangingPort&) = delete;
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class FailureServerTest : public ServicesFixture, public ::testing::WithParamInterface<Failure> {
protected:
    void Serve(Failure failure) {
        httplib::Server& routes = server.Routes();
        auto reply = [failure](const httplib::Request&, httplib::Response& res) {
            switch (failure) {
            case Failure::Error500:
                res.status = 500;
                res.set_content("{\"data\": \"down\"}", "application/json");
                break;
            case Failure::Oversized:
                res.set_content(std::string(400 * 1024, 'd'), "application/json");
                break;
            case Failure::NotUtf8:
                res.set_content("{\"data\": \"\xff\xfe\"}", "application/json");
                break;
            case Failure::Trickle:
                res.set_chunked_content_provider(
                    "application/json", [](std::size_t, httplib::DataSink& sink) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                        return sink.write("{", 1);
                    });
                break;
            default:
                break;
            }
        };
        routes.Get(".*", reply);
        routes.Post(".*", reply);
        server.Start();
    }
    /// What the failure line says went wrong.
    static std::string Why(Failure failure) {
        switch (failure) {
        case Failure::Refuse:
            return "network: ";
        case Failure::Error500:
            return "HTTP 500";
        case Failure::Oversized:
            return "too large: ";
        case Failure::NotUtf8:
            return "not UTF-8: ";
        case Failure::Hang:
        case Failure::Trickle:
            break;
        }
        return "timeout: ";
    }
    std::string Url(Failure failure) {
        if (failure == Failure::Refuse) return support::RefusingServicesUrl();
        if (failure == Failure::Hang) return "http://127.0.0.1:" + std::to_string(hanging.Port());
        Serve(failure);
        return server.Url("");
    }

    engine::testing::LoopbackServer server;
    HangingPort hanging;
};

TEST_P(FailureServerTest, TheGamePlaysOnWithItsConfiguration) {
    std::string url = Url(GetParam());
    engine::testing::LogCapture log;
    services::Install({.servicesUrl = url, .withAds = false});
    double longest = 0, longestWall = 0;
    auto started = std::chrono::steady_clock::now();
    bool finished = RunUntil(
        [&] {
            // A call that blocked would wait a server's whole pause (1 s and more); a busy machine only
            // takes the thread away for a moment, and costs it no CPU time.
            double cpu = ThreadSeconds();
            auto wall = std::chrono::steady_clock::now();
            engine::HttpClient::Instance().Poll();
            world->Frame();
            longest = std::max(longest, ThreadSeconds() - cpu);
            longestWall = std::max(
                longestWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
            // The more-games list goes out 1 s of game time in; wait for it too.
            return engine::Time::TimeSinceStart() > 2.5 && engine::HttpClient::Instance().ActiveCount() == 0;
        },
        20.0);
    ASSERT_TRUE(finished);
    EXPECT_LT(longest, 0.02) << "a frame worked on the network";
    EXPECT_LT(longestWall, 0.5) << "a frame waited on the network";
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 15.0);
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Inter_StepShow, 1);
    Run(0.1f); // the list's readers wake after its request ended
    // Each failed fetch is one line that says what was asked for and what went wrong; the HTTP client
    // adds no second line for either.
    auto linesStarting = [&](std::string_view prefix) {
        std::vector<std::string> found;
        std::copy_if(log.Lines().begin(), log.Lines().end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.starts_with(prefix); });
        return found;
    };
    const std::string why = Why(GetParam());
    std::vector<std::string> remote = linesStarting("failed remote callback: ");
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_NE(remote[0].find("/api/remote_config.jsp?player_id="), std::string::npos) << remote[0];
    EXPECT_NE(remote[0].find(why), std::string::npos) << remote[0];
    std::vector<std::string> list = linesStarting("more-games list: ");
    ASSERT_EQ(list.size(), 1u) << "the list is fetched once, for both of its readers";
    EXPECT_NE(list[0].find("/more_game/files/android.xml: " + why), std::string::npos) << list[0];
    EXPECT_EQ(linesStarting("HTTP GET ").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Servers, FailureServerTest,
                         ::testing::Values(Failure::Refuse, Failure::Hang, Failure::Error500,
                                           Failure::Oversized, Failure::NotUtf8, Failure::Trickle));

} // namespace
} // namespace services_test
