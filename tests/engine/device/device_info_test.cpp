/*
 * Checks the install id, build settings, region and time zone that the device layer reports. The
 * fixture points the data directory at a temporary one, so the id is created and stored there.
 * Region and time zone are driven through environment variables held by scoped objects.
 */
#include "engine/device/device_info.h"
#include "engine/storage/data_dir.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace engine {
namespace {

using support::ScopedEnv;
using support::TempDir;

class DeviceInfo : public ::testing::Test {
protected:
    void SetUp() override { DataDir::Set(dir.Path()); }
    // Runs before dir is destroyed, so the global setting does not keep naming this test's
    // directory.
    void TearDown() override { DataDir::Set({}); }
    TempDir dir;
};

TEST_F(DeviceInfo, TheInstallIdIsAVersion4UuidKeptInTheDataDirectory) {
    std::string id = Device::InstallId();
    // In a UUID the third group starts with the version digit, 4, and the fourth with the variant,
    // which is 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(Device::InstallId(), id);
    std::ifstream in(dir / "install_id");
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, id);

    TempDir other;
    // The id belongs to the current directory, not to the process: switching gives a new one, and
    // switching back must give the stored one again.
    DataDir::Set(other.Path());
    EXPECT_NE(Device::InstallId(), id) << "another data directory is another install";
    DataDir::Set(dir.Path());
    EXPECT_EQ(Device::InstallId(), id);
}

TEST_F(DeviceInfo, AnUnreadableInstallIdIsReplaced) {
    std::ofstream(dir / "install_id") << "not-an-id\n";
    std::string id = Device::InstallId();
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_NE(id, "not-an-id");
}

TEST_F(DeviceInfo, BuildSettingsAndPlatformAreReported) {
    EXPECT_FALSE(Device::AppId().empty());
    EXPECT_TRUE(std::regex_match(Device::AppVersion(), std::regex("[0-9]+(\\.[0-9]+)?")))
        << Device::AppVersion();
    EXPECT_EQ(Device::Platform(), "Linux");
}

TEST_F(DeviceInfo, TheRegionComesFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* region;
    };
    // LC_ALL wins over LANG, so "C" gives ZZ even beside en_US. Encoding and modifier suffixes are
    // dropped, the region is upper-cased, and a three-letter one counts as unknown.
    const Case cases[] = {
        {"de_DE.UTF-8", nullptr, "DE"}, {"pt_br@euro", nullptr, "BR"}, {"C", "en_US.UTF-8", "ZZ"},
        {nullptr, "en_GB", "GB"},       {nullptr, nullptr, "ZZ"},      {"en_USA", nullptr, "ZZ"},
    };
    // Cleared so that the value of the machine running the test cannot decide the region.
    ScopedEnv messages("LC_MESSAGES", nullptr);
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Device::Region(), c.region) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(DeviceInfo, TheTimeZoneNameAndOffsetFollowTz) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Asia/Bangkok")) GTEST_SKIP() << "no time zone data";
    {
        ScopedEnv tz("TZ", "Asia/Bangkok");
        EXPECT_EQ(Device::TimeZoneName(), "Asia/Bangkok");
        EXPECT_EQ(Device::UtcOffsetSeconds(), 7 * 3600);
    }
    {
        // The leading colon and the zoneinfo directory are not part of the reported name.
        ScopedEnv tz("TZ", ":/usr/share/zoneinfo/Europe/Berlin");
        EXPECT_EQ(Device::TimeZoneName(), "Europe/Berlin");
    }
    {
        ScopedEnv tz("TZ", "UTC");
        EXPECT_EQ(Device::UtcOffsetSeconds(), 0);
    }
    // The C library caches the zone, so it has to read TZ again once the scopes above have ended.
    tzset();
}

} // namespace
} // namespace engine
