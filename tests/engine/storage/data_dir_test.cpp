#include "engine/storage/data_dir.h"
#include "tests/engine/storage/scoped_env.h"
#include "tests/engine/storage/temp_dir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::ScopedEnv;

TEST(DataDir, AChosenFolderIsCreatedOnDemand) {
    testing::TempDir dir;
    DataDir::Set(dir / "a/b");
    EXPECT_EQ(DataDir::Get(), dir / "a/b");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
    DataDir::Set({});
}

TEST(DataDir, DefaultsFollowXdgDataHomeThenHome) {
    testing::TempDir dir;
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
