/*
 * Tests the disk cache of rasterised SVG pictures at two levels. The RasterCache tests write and
 * read entries directly, damage their files byte by byte and look at what stays in the directory.
 * The CachedSprites test draws a whole frame and compares the screen pixels with and without the
 * cache. The cache directory is a process-wide setting, so both fixtures clear it when they
 * finish.
 */
#include "headless.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/raster_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

namespace fs = std::filesystem;

const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                         "<rect width='20' height='20' fill='#c03010'/><circle cx='30' cy='10' r='8' "
                         "fill='#1040c0' fill-opacity='0.6'/></svg>";

// The bytes climb by 7 and wrap at 256, so neighbours differ and a shifted or cut buffer does not
// compare equal. A size of 8 by 4 gives 128 bytes, four per pixel.
std::vector<std::uint8_t> Pixels(int width, int height, std::uint8_t seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return rgba;
}

std::vector<fs::path> Entries(const fs::path& directory) {
    std::vector<fs::path> out;
    // With an error code a missing directory yields an empty list, where the plain iterator would
    // throw. The cache directory need not exist before the first write.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(directory, ec))
        out.push_back(e.path());
    return out;
}

// Inverts the byte at `offset` of a file.
void Flip(const fs::path& file, std::streamoff offset) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(offset);
    const int byte = f.get();
    // The read has moved the position on by one, so it must go back to hit the same byte. A file
    // stream also needs a seek between reading and writing.
    f.seekp(offset);
    f.put(static_cast<char>(byte ^ 0xff));
}

struct RasterCache : ::testing::Test {
    support::TempDir temp;
    fs::path directory = temp.Path() / "raster-cache";
    void SetUp() override { SetRasterCacheDirectory(directory); }
    void TearDown() override { SetRasterCacheDirectory({}); }
};

TEST_F(RasterCache, AnEntryComesBackForTheSameTextAndSizeOnly) {
    EXPECT_FALSE(RasterCacheHasEntries());
    const auto pixels = Pixels(8, 4, 1);
    ASSERT_TRUE(WriteCachedRaster(kSvg, 8, 4, pixels));
    EXPECT_TRUE(RasterCacheHasEntries());
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadCachedRaster(kSvg, 8, 4, read));
    EXPECT_EQ(read, pixels);
    EXPECT_FALSE(ReadCachedRaster(kSvg, 16, 8, read)) << "another size";
    EXPECT_FALSE(ReadCachedRaster(kSvg + " ", 8, 4, read)) << "another picture";
    // 8 × 3 × 4 = 96 bytes are offered where 8 × 4 × 4 = 128 are needed. The entry written above
    // stays the one file in the directory.
    EXPECT_FALSE(WriteCachedRaster(kSvg, 8, 4, Pixels(8, 3, 1))) << "pixels that do not fill the size";
    EXPECT_EQ(Entries(directory).size(), 1u) << "no temporary file is left behind";
}

TEST_F(RasterCache, OffWithoutADirectory) {
    // An empty path turns the cache off, undoing what SetUp did. Reads and writes then fail
    // quietly and the directory is not even created.
    SetRasterCacheDirectory({});
    std::vector<std::uint8_t> read;
    EXPECT_FALSE(WriteCachedRaster(kSvg, 8, 4, Pixels(8, 4, 1)));
    EXPECT_FALSE(ReadCachedRaster(kSvg, 8, 4, read));
    EXPECT_FALSE(RasterCacheHasEntries());
    EXPECT_FALSE(fs::exists(directory));
}

TEST_F(RasterCache, ADamagedEntryIsIgnoredAndRemoved) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> apply;
    };
    // The offsets follow the layout of an entry: the header takes the first 40 bytes and the
    // pixels come after it. If the layout changes, these numbers must change too, or a case will
    // damage another field than its name says.
    const std::vector<Damage> damages = {
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 5); }},
        {"grown", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "xyz"; }},
        {"header only", [](const fs::path& p) { fs::resize_file(p, 40); }},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"a pixel flipped", [](const fs::path& p) { Flip(p, 60); }},
        {"another magic", [](const fs::path& p) { Flip(p, 0); }},
        {"another picture's hash", [](const fs::path& p) { Flip(p, 8); }},
        {"another width", [](const fs::path& p) { Flip(p, 24); }},
        {"another pixel hash", [](const fs::path& p) { Flip(p, 39); }},
    };
    for (const Damage& d : damages) {
        // Reading the damaged entry removes it, so each round writes a new one. The check for
        // exactly one entry also makes front() valid on the next line.
        ASSERT_TRUE(WriteCachedRaster(kSvg, 8, 4, Pixels(8, 4, 3))) << d.name;
        ASSERT_EQ(Entries(directory).size(), 1u) << d.name;
        d.apply(Entries(directory).front());
        std::vector<std::uint8_t> read;
        EXPECT_FALSE(ReadCachedRaster(kSvg, 8, 4, read)) << d.name;
        // A failed read must hand back no pixels at all, not the part that was loaded before the
        // damage showed.
        EXPECT_TRUE(read.empty()) << d.name;
        EXPECT_TRUE(Entries(directory).empty()) << d.name << ": the damaged entry stays";
    }
}

// The pixels a picture is drawn with are the same rasterised afresh, written to the cache, read back,
// or rasterised again over a damaged entry.
struct CachedSprites : render_test::HeadlessScene {
    support::TempDir temp;
    fs::path directory = temp.Path() / "raster-cache";
    void SetUp() override {
        HeadlessScene::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
        camera->orthographicSize = 4.8f;
    }
    void TearDown() override { SetRasterCacheDirectory({}); }
    // Draws one frame with a newly made sprite and returns the screen. The object is destroyed and
    // a second frame run, so the next call starts without it and has to obtain its pixels again.
    std::vector<std::uint32_t> Frame() {
        auto sprite = Sprite::FromSvg(kSvg, "test picture");
        GameObject* o = GameObject::Create("Sprite");
        o->GetTransform().SetLocalScale({3, 3, 1});
        o->AddComponent<SpriteRenderer>()->sprite = sprite;
        world.Frame();
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels = display.ReadPixels(width, height);
        Destroy(o);
        world.Frame();
        return pixels;
    }
};

TEST_F(CachedSprites, DrawTheSamePixelsFromTheCacheAndOverADamagedEntry) {
    // The directory is not set yet, so this frame is the reference rasterised without the cache.
    const std::vector<std::uint32_t> uncached = Frame();
    // If every pixel equalled the first one, the screen would be blank and all the comparisons
    // below would pass without proving anything.
    ASSERT_NE(static_cast<std::size_t>(std::count(uncached.begin(), uncached.end(), uncached.front())),
              uncached.size())
        << "the picture should show";
    SetRasterCacheDirectory(directory);
    EXPECT_EQ(Frame(), uncached) << "rasterised and written";
    ASSERT_FALSE(Entries(directory).empty());
    EXPECT_EQ(Frame(), uncached) << "read back";
    // Byte 100 lies among the pixels, past the header, so the entry still looks right until its
    // pixel data is checked.
    for (const fs::path& entry : Entries(directory))
        Flip(entry, 100);
    EXPECT_EQ(Frame(), uncached) << "rasterised again over a damaged entry";
    EXPECT_FALSE(Entries(directory).empty()) << "and written again";
    for (const fs::path& entry : Entries(directory))
        EXPECT_EQ(entry.extension(), ".rgba") << entry;
}

} // namespace
