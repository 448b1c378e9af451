// The entry point of every test binary. The game's default data directory (where a run without a chosen
// data directory keeps its store) points into a throwaway folder for the whole run, and the run fails when
// anything lands there: each test keeps what it writes in a temp dir of its own.

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    support::TempDir home;
    if (home.Path().empty() || setenv("XDG_DATA_HOME", home.Path().c_str(), 1) != 0) {
        std::cerr << "cannot make a throwaway data home\n";
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    bool stray = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path(), error)) {
        if (!stray) std::cerr << "written into the default data directory instead of a temp dir:\n";
        std::cerr << "  " << entry.path().string() << "\n";
        stray = true;
    }
    return stray ? 1 : result;
}
