// Promotion icons: one download per run, a validator on disk for the next run, the copy kept when
// offline, and decoding that does not hold up the frame loop.

#include "engine/device/reachability.h"
#include "engine/net/image.h"
#include "services/icon_download.h"
#include "services_fixture.h"
#include "tests/engine/net/loopback_server.h"

#include <zlib.h>

#include <atomic>
#include <ctime>
#include <random>
#include <string>

namespace services_test {
namespace {

// A PNG of noise (so that decoding it takes real work), RGBA, `side` pixels square.
std::string NoisePng(int side) {
    auto be32 = [](std::string& out, std::uint32_t v) {
        for (int shift : {24, 16, 8, 0})
            out += static_cast<char>((v >> shift) & 0xFF);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, static_cast<std::uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string raw;
    std::mt19937 random(7);
    for (int y = 0; y < side; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < side * 4; ++x)
            raw += static_cast<char>(random() & 0xFF);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 1);
    packed.resize(size);
    std::string header;
    be32(header, static_cast<std::uint32_t>(side));
    be32(header, static_cast<std::uint32_t>(side));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class IconCacheTest : public ServicesFixture {
protected:
    IconCacheTest() {
        server.Routes().Get("/icon.png", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("If-None-Match") == "\"v1\"") {
                ++notModified;
                res.status = 304;
                return;
            }
            ++full;
            res.set_header("ETag", "\"v1\"");
            res.set_content(png, "image/png");
        });
        server.Start();
    }
    ~IconCacheTest() override { engine::Device::SetForcedOffline(false); }
    engine::ui::Image* NewImage() {
        return engine::GameObject::Create("Icon")->AddComponent<engine::ui::Image>();
    }
    // A new run shows the icon in a fresh image; true when it arrived.
    bool ShowInNewRun() {
        services::ForgetIcons();
        engine::ui::Image* image = NewImage();
        services::DownloadIconInto(engine::Ref<engine::ui::Image>(image), server.Url("/icon.png"),
                                   "test icon");
        return RunUntil([&] { return image->sprite != nullptr; });
    }

    std::string png = NoisePng(64);
    std::atomic<int> full{0}, notModified{0};
    engine::testing::LoopbackServer server;
};

TEST_F(IconCacheTest, AnIconIsDownloadedOncePerRunAndRevalidatedInTheNext) {
    engine::ui::Image* first = NewImage();
    engine::ui::Image* second = NewImage();
    for (engine::ui::Image* image : {first, second})
        services::DownloadIconInto(engine::Ref<engine::ui::Image>(image), server.Url("/icon.png"),
                                   "test icon");
    ASSERT_TRUE(RunUntil([&] { return first->sprite && second->sprite; }));
    EXPECT_EQ(first->sprite, second->sprite);
    EXPECT_EQ(first->sprite->PixelSize(), (engine::Vec2{64, 64}));
    // Asked again in the same run (the home button every 5 s): no request, shown at once.
    engine::ui::Image* third = NewImage();
    services::DownloadIconInto(engine::Ref<engine::ui::Image>(third), server.Url("/icon.png"), "test icon");
    EXPECT_EQ(third->sprite, first->sprite);
    EXPECT_EQ(full.load(), 1);
    EXPECT_EQ(notModified.load(), 0);

    struct Run {
        const char* what;
        bool offline;
        int full, notModified;
    } runs[] = {
        {"the next run asks whether it changed", false, 1, 1},
        {"offline, the copy kept is shown", true, 1, 1},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        engine::Device::SetForcedOffline(r.offline);
        EXPECT_TRUE(ShowInNewRun());
        EXPECT_EQ(full.load(), r.full);
        EXPECT_EQ(notModified.load(), r.notModified);
    }
    EXPECT_FALSE(std::filesystem::is_empty(services::IconCacheDir()));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST_F(IconCacheTest, ALargeIconIsDecodedOffTheFrameLoop) {
    png = NoisePng(1000);
    // What decoding it costs the thread that does it.
    const double before = ThreadSeconds();
    auto decoded =
        engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()),
                            engine::kDefaultMaxImagePixels, "test");
    const double decodeSeconds = ThreadSeconds() - before;
    ASSERT_TRUE(decoded);

    engine::ui::Image* image = NewImage();
    services::DownloadIconInto(engine::Ref<engine::ui::Image>(image), server.Url("/icon.png"), "test icon");
    double longest = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!image->sprite && std::chrono::steady_clock::now() < deadline) {
        const double start = ThreadSeconds();
        engine::HttpClient::Instance().Poll();
        world->Frame();
        longest = std::max(longest, ThreadSeconds() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->PixelSize(), (engine::Vec2{1000, 1000}));
    // The frame that takes the picture pays for handing over its pixels, not for decoding them: decoding
    // there would cost the whole decode and the hand-over on top. The hand-over alone is about 40 % of a
    // decode on a quiet machine and rises towards 60 % when every core is busy, so the bar sits below one
    // decode. A sanitizer build slows the frame's own instrumented code but not the decoder's library, so
    // there the two costs cannot be compared.
    if (!kSanitized) {
        EXPECT_LT(longest, decodeSeconds * 0.9) << "decode " << decodeSeconds * 1000 << " ms";
    }
    std::printf("1000x1000 icon: decode %.1f ms on the worker, longest frame %.1f ms on the main thread\n",
                decodeSeconds * 1000, longest * 1000);
}

} // namespace
} // namespace services_test
