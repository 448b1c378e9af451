/*
 * Tests the services that touch the host system: network reachability, vibration, a clock that
 * resists changes to the device time, and opening web addresses. Decisions are checked with tables
 * of made-up inputs passed to functions such as HasReachableInterface and AnchorWallMs, and a few
 * tests then use the real interface list, boot clock, files and a child process. Forced offline,
 * the data directory, the URL opener and log echo are process-wide settings, so a test that
 * changes one sets it again before it ends.
 */
#include "engine/core/log.h"
#include "engine/device/open_url.h"
#include "engine/device/reachability.h"
#include "engine/device/trusted_clock.h"
#include "engine/device/vibration.h"
#include "engine/storage/data_dir.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <time.h>

namespace engine {
namespace {

using support::TempDir;

TEST(Reachability, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
    using Device::NetInterface;
    struct Case {
        std::vector<NetInterface> interfaces;
        bool reachable;
    };
    // The conditions must hold together on a single interface: in the third row lo has every flag
    // set and eth0 lacks one, and the answer is still false.
    const Case cases[] = {
        {{}, false},
        {{{"lo", true, true, true}}, false},
        {{{"lo", true, true, true}, {"eth0", false, false, true}}, false},
        {{{"eth0", true, false, false}}, false},
        {{{"lo", true, true, true}, {"wlan0", true, false, true}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::HasReachableInterface(c.interfaces), c.reachable);
}

TEST(Reachability, TheSystemListHasLoopbackAndOfflineForcesFalse) {
    auto interfaces = Device::ListInterfaces();
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(), [](const auto& i) { return i.loopback; }));
    Device::SetForcedOffline(true);
    EXPECT_FALSE(Device::IsReachable());
    Device::SetForcedOffline(false);
    // The expected value is computed from the list read above, so the test holds on machines with
    // and without a network.
    EXPECT_EQ(Device::IsReachable(), Device::HasReachableInterface(interfaces));
}

TEST(Reachability, AnAddressOnThisMachineIsReachableOverLoopbackAlone) {
    const std::vector<Device::NetInterface> loOnly = {{"lo", true, true, true}};
    const std::vector<Device::NetInterface> withEth = {{"lo", true, true, true}, {"eth0", true, false, true}};
    // The expected host keeps its letter case, brackets and trailing dot, but drops user, port and
    // path. A name that merely begins like a loopback address, such as 127.0.0.1.example.com, does
    // not count as loopback.
    struct Case {
        const char* url;
        std::string_view host;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1:8080/api/remote_config.jsp", "127.0.0.1", true},
        {"http://127.3.4.5/", "127.3.4.5", true},
        {"https://LOCALHOST/x", "LOCALHOST", true},
        {"http://localhost.:9000", "localhost.", true},
        {"http://[::1]:8080/x?y=1", "[::1]", true},
        {"http://user@127.0.0.1:81/", "127.0.0.1", true},
        {"http://127.0.0.1.example.com/", "127.0.0.1.example.com", false},
        {"http://localhost.example.com/", "localhost.example.com", false},
        {"http://128.0.0.1/", "128.0.0.1", false},
        {"https://services.example.com/", "services.example.com", false},
        {"http://[::2]/", "[::2]", false},
        {"not a url", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Device::HostOf(c.url), c.host) << c.url;
        EXPECT_EQ(Device::CanReach(c.url, loOnly), c.loopback) << c.url;
        // With a usable interface everything passes, even "not a url" with its empty host: this
        // check is about the network, not about whether the address is well formed.
        EXPECT_TRUE(Device::CanReach(c.url, withEth)) << c.url;
    }
    // Forcing offline still wins, loopback included.
    Device::SetForcedOffline(true);
    EXPECT_FALSE(Device::IsReachable("http://127.0.0.1:8080/"));
    Device::SetForcedOffline(false);
    EXPECT_TRUE(Device::IsReachable("http://127.0.0.1:8080/"));
}

TEST(Vibration, EveryRequestIsLoggedWithoutADevice) {
    Log::SetEcho(false);
    // The counter runs for the whole process, so the test compares with its starting value.
    int before = Device::VibrationCount();
    Device::Vibrate(20, 50);
    EXPECT_EQ(Log::Tail(1).at(0), "[info] Vibrate 20 ms at amplitude 50");
    // Out-of-range values are clamped rather than refused: -5 ms becomes 0 and amplitude 999
    // becomes 255.
    Device::Vibrate(-5, 999);
    EXPECT_EQ(Log::Tail(1).at(0), "[info] Vibrate 0 ms at amplitude 255");
    Device::Vibrate();
    EXPECT_EQ(Device::VibrationCount(), before + 3);
    Log::SetEcho(true);
}

TEST(TrustedClock, AnchorFollowsTheBootClockAndNeverGoesBackAcrossReboots) {
    using Device::ClockReading;
    struct Case {
        const char* name;
        std::optional<ClockReading> stored;
        ClockReading now;
        std::int64_t expected;
    };
    // A reading holds wall milliseconds, boot milliseconds and a boot id. Within one boot the
    // result is the stored wall time plus the boot time passed: 1000 + (400 - 100) = 1300,
    // whatever the device clock says. After a reboot the boot counters cannot be compared, so the
    // later of the two wall times wins: 8000 over 1000, but 1000 over 200.
    const Case cases[] = {
        {"first run", std::nullopt, {5000, 10, "boot-a"}, 5000},
        {"same boot, device clock moved forward",
         ClockReading{1000, 100, "boot-a"},
         {999999, 400, "boot-a"},
         1300},
        {"same boot, device clock moved back", ClockReading{1000, 100, "boot-a"}, {10, 400, "boot-a"}, 1300},
        {"after a reboot, device clock ahead", ClockReading{1000, 100, "boot-a"}, {8000, 5, "boot-b"}, 8000},
        {"after a reboot, device clock behind", ClockReading{1000, 100, "boot-a"}, {200, 5, "boot-b"}, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::AnchorWallMs(c.stored, c.now), c.expected) << c.name;
}

// Linux makes a new id at each boot. If the file cannot be read the string stays empty, which the
// test below takes as a reason to skip.
std::string CurrentBootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

// CLOCK_BOOTTIME also counts time spent suspended, unlike CLOCK_MONOTONIC on Linux. The
// nanoseconds are cut down to whole milliseconds.
std::int64_t CurrentBootMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

TEST(TrustedClock, ARunInTheSameBootContinuesFromTheStoredAnchorNotTheDeviceClock) {
    if (CurrentBootId().empty()) GTEST_SKIP() << "no boot id on this system";
    TempDir dir;
    DataDir::Set(dir.Path());
    const std::int64_t anchorWall = 1'000'000'000'000; // 2001-09-09, far from the device clock
    // Stores an anchor that looks 60 seconds old in the current boot. The stream is a temporary,
    // so the file is flushed and closed at the end of this statement, before TrustedNow reads it.
    std::ofstream(dir / "clock_anchor.json")
        << R"({"wallMs":)" << anchorWall << R"(,"bootMs":)" << CurrentBootMs() - 60'000 << R"(,"bootId":")"
        << CurrentBootId() << "\"}";
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Device::TrustedNow().time_since_epoch())
                  .count();
    // Expects the anchor plus those 60 seconds; the margin of 5 seconds covers the time between
    // writing the file and reading the clock.
    EXPECT_NEAR(static_cast<double>(ms), static_cast<double>(anchorWall + 60'000), 5'000.0);
    DataDir::Set({});
}

TEST(TrustedClock, AFreshInstallStartsAtTheDeviceClockAndStoresItsAnchor) {
    TempDir dir;
    DataDir::Set(dir.Path());
    auto difference = Device::TrustedNow() - std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(difference), std::chrono::seconds(5));
    // The first call has to leave the anchor on disk, or a later run would have nothing to
    // continue from.
    EXPECT_TRUE(std::filesystem::exists(dir / "clock_anchor.json"));
    DataDir::Set({});
}

TEST(OpenUrl, OnlyHttpAddressesAreOpenedAndLoggedRefusalsOtherwise) {
    Log::SetEcho(false);
    Device::SetUrlOpener(""); // log only
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case. Other schemes, an address containing a space
    // and a bare "https:" are refused.
    const Case cases[] = {
        {"https://store.example/app?id=1", true},
        {"HTTP://store.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://store.example/a b", false},
        {"https:", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Taken afresh for each row, so that a refusal must add exactly one warning and an opened
        // address none.
        std::size_t warnings = Log::Count(LogLevel::Warning);
        EXPECT_EQ(Device::OpenUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + (c.opened ? 0 : 1)) << c.url;
    }
    Device::SetUrlOpener("xdg-open");
    Log::SetEcho(true);
}

TEST(OpenUrl, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    TempDir dir;
    std::filesystem::path opener = dir / "opener.sh";
    // The script writes its argument count and first argument to a temporary name, then renames
    // the file. The rename makes args.txt appear complete, so the waiting loop cannot read half of
    // it.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.tmp\"\n"
                          << "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n";
    // The script needs the execute permission to be started directly as a program.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    Device::SetUrlOpener(opener.string());
    // The address is full of characters a shell would act on. If one parsed it, the text would be
    // split at the semicolon and the touch could create the "pwned" file, which the end of the
    // test looks for.
    const std::string url = "https://a.example/?q=1;touch${IFS}" + (dir / "pwned").string() + "&x=$(id)|`id`";
    ASSERT_TRUE(Device::OpenUrl(url));
    // The opener runs as a separate process, so its output is polled for, with a limit of ten
    // seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir / "args.txt") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(dir / "args.txt");
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    Device::SetUrlOpener("xdg-open");
}

} // namespace
} // namespace engine
