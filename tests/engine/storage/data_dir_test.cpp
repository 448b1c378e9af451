#include "engine/storage/data_dir.h"
#include "tests/engine/storage/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for the scope of one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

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
