// The font file found for a pattern is remembered beside the rasterised pictures: a later start takes it
// from there without fontconfig, and a remembered file that has gone is looked up again.

#include "engine/render/raster_cache.h"
#include "engine/ui/detail/font.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::ui {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FontMemo, ARememberedFileIsTakenAsItStandsAndAGoneOneIsLookedUpAgain) {
    support::TempDir temp;
    render::SetRasterCacheDirectory(temp.Path());
    const fs::path own = temp / "own.ttf", gone = temp / "gone.ttf";
    std::ofstream(own) << "not looked at";
    std::ofstream(temp / "font-files.txt") << "Remembered Only\t" << own.string() << "\n"
                                           << "DejaVu Sans Mono:bold\t" << gone.string() << "\n";

    EXPECT_EQ(FindFontFile("Remembered Only"), own.string()) << "no lookup for a remembered pattern";
    const auto found = FindFontFile("DejaVu Sans Mono:bold");
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(*found, gone.string()) << "a file that has gone is looked up again";
    EXPECT_TRUE(fs::is_regular_file(*found));
    const std::string memo = Read(temp / "font-files.txt");
    EXPECT_NE(memo.find("DejaVu Sans Mono:bold\t" + *found + "\n"), std::string::npos) << memo;
    EXPECT_NE(memo.find("Remembered Only\t" + own.string() + "\n"), std::string::npos) << memo;
    render::SetRasterCacheDirectory({});
}

} // namespace
} // namespace engine::ui
