#include "engine/net/image.h"
#include "tests/engine/net/http_test_support.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// A PNG of the given size whose pixel (x, y) is (x, y, 7, 255), encoded by SDL_image.
std::string MakePng(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            row[x * 4 + 0] = static_cast<std::uint8_t>(x);
            row[x * 4 + 1] = static_cast<std::uint8_t>(y);
            row[x * 4 + 2] = 7;
            row[x * 4 + 3] = 255;
        }
    }
    support::TempDir dir;
    const std::filesystem::path file = dir / "made.png";
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Image, DecodesPngIntoRgbaRowsFromTheTop) {
    std::string png = MakePng(5, 3);
    std::optional<Image> image = DecodeImage(Bytes(png), 100, "test");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    ASSERT_EQ(image->rgba.size(), 5u * 3u * 4u);
    const std::uint8_t* pixel = &image->rgba[(2 * 5 + 4) * 4]; // x 4, y 2
    EXPECT_EQ(pixel[0], 4);
    EXPECT_EQ(pixel[1], 2);
    EXPECT_EQ(pixel[2], 7);
    EXPECT_EQ(pixel[3], 255);
}

TEST(Image, RefusesPicturesOverThePixelCapAndDataThatIsNoPicture) {
    Log::SetEcho(false);
    testing::LogCapture log;
    std::string png = MakePng(40, 30);
    EXPECT_FALSE(DecodeImage(Bytes(png), 40 * 30 - 1, "big"));
    EXPECT_TRUE(log.Contains("Image refused (big): 40x30 is over the cap of 1199 pixels"));
    EXPECT_TRUE(DecodeImage(Bytes(png), 40 * 30, "fits"));
    // A header claiming a huge picture is refused before any decoding.
    std::string bomb = png;
    bomb[16] = 0x7F;
    EXPECT_FALSE(DecodeImage(Bytes(bomb), 1u << 30, "bomb"));
    EXPECT_FALSE(DecodeImage(Bytes(std::string("GIF89a....")), 100, "gif"));
    EXPECT_FALSE(DecodeImage(Bytes(png.substr(0, 40)), 10000, "cut short"));
    Log::SetEcho(true);
}

TEST(Image, DownloadsAndDecodesFromTheNetwork) {
    testing::LoopbackServer server;
    std::string png = MakePng(8, 8);
    server.Routes().Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    server.Start();
    HttpClient client;
    std::optional<Image> received;
    bool called = false;
    HttpRequest request = DownloadImage(client, server.Url("/icon.png"), [&](std::optional<Image> image) {
        called = true;
        received = std::move(image);
    });
    ASSERT_TRUE(testing::PollUntilDone(client, request));
    EXPECT_TRUE(called);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->width, 8);
}

} // namespace
} // namespace engine
