/*
 * Checks where DataDir puts the data folder: at a chosen path, else under XDG_DATA_HOME, else
 * under HOME. The choice is process-wide, so both tests finish by setting an empty path, which
 * brings the default lookup back for whatever runs next.
 */
#include "engine/storage/data_dir.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using support::ScopedEnv;

TEST(DataDir, AChosenFolderIsCreatedOnDemand) {
    support::TempDir dir;
    DataDir::Set(dir / "a/b");
    EXPECT_EQ(DataDir::Get(), dir / "a/b");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
    DataDir::Set({});
}

TEST(DataDir, DefaultsFollowXdgDataHomeThenHome) {
    support::TempDir dir;
    DataDir::Set({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(DataDir::Get(), dir / "xdg/inkguard");
    }
    DataDir::Set({});
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", dir.Path().c_str());
        EXPECT_EQ(DataDir::Get(), dir / ".local/share/inkguard");
    }
    DataDir::Set({});
}

} // namespace
} // namespace engine
