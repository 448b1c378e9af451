/*
 * Draws small generated pictures in a headless scene and reads screen pixels back to check
 * loading, placement, mirroring, blending and caching of sprites. A test writes a picture under
 * the fixture's asset root, loads it through Resources by its path without extension, puts it on
 * an object with Place and samples a world point with At. Colours are checked against loose
 * thresholds rather than exact values. Tests that provoke errors silence the log's echo and clear
 * it first, so that they can count the lines they cause.
 */
#include "headless.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/asset_root.h"

#include <SDL2/SDL_image.h>

#include <filesystem>

using namespace engine;
using namespace engine::render;
using render_test::HeadlessScene;
using render_test::Rgba;

namespace {

// A 100×100 picture (1×1 world unit): left half `left`, right half `right`.
std::string HalvesSvg(const char* left, const char* right, const char* opacity = "1") {
    // Single quotes inside the markup keep the C++ literals free of escapes. One opacity serves
    // both halves.
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                       "<rect x='0' y='0' width='50' height='100' fill='") +
           left + "' fill-opacity='" + opacity + "'/><rect x='50' y='0' width='50' height='100' fill='" +
           right + "' fill-opacity='" + opacity + "'/></svg>";
}

struct Sprites : HeadlessScene {
    support::AssetRoot assets{support::AssetRoot::Behind::Nothing};
    Camera* camera = nullptr;

    void SetUp() override {
        // The base class goes first, so its set-up is done before objects are created and the
        // camera is added.
        HeadlessScene::SetUp();
        // The PNG test saves straight into this directory with IMG_SavePNG, which does not create
        // missing folders.
        std::filesystem::create_directories(assets / "Sprites");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Ten units back from the sprites, which Place puts at z = 0.
        cam->GetTransform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
        // The size is half the visible height, so 2 × 4.8 = 9.6 units span the 960 pixels.
        camera->orthographicSize = 4.8f; // 100 px per world unit on the 960 px tall screen
    }
    // Runs even after a failed ASSERT, so a test that turned the echo off cannot leave it off for
    // the next one.
    void TearDown() override { Log::SetEcho(true); }
    void Write(const std::string& path, const std::string& text) { assets.Write(path, text); }
    // Returns the renderer so that a test can still rotate or flip it; nothing is sampled until At
    // is called.
    SpriteRenderer* Place(std::shared_ptr<Sprite> sprite, Vec2 at, Vec2 scale = {1, 1}) {
        GameObject* o = GameObject::Create("Sprite");
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetLocalScale({scale.x, scale.y, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }
    // Screen pixel of a world point.
    Rgba At(Vec2 world) {
        // The casts drop the fraction. World x = -1.25 lies 125 pixels left of the middle of the
        // 540 pixel wide screen, at 145.
        Vec3 s = camera->WorldToScreenPoint(world);
        return ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(Sprites, SvgLoadsThroughResourcesWithItsIntrinsicSize) {
    Write("Sprites/halves.svg", HalvesSvg("red", "blue"));
    auto sprite = Resources::Load<Sprite>("Sprites/halves");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->IsVector());
    EXPECT_FALSE(sprite->IsPlaceholder());
    // 100 pixels make one world unit.
    EXPECT_EQ(sprite->WorldSize(), (Vec2{1, 1}));
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/halves"), sprite); // cached
}

TEST_F(Sprites, DrawsAtTheTransformAndNegativeScaleMirrors) {
    Write("Sprites/halves.svg", HalvesSvg("#ff0000", "#0000ff"));
    auto sprite = Resources::Load<Sprite>("Sprites/halves");
    // The sprites cover x from -1.5 to -0.5 and from 0.5 to 1.5, so points a quarter unit either
    // side of each centre fall in the middle of a half.
    Place(sprite, {-1, 0});
    Place(sprite, {1, 0}, {-1, 1});
    Rgba plainLeft = At({-1.25f, 0}), plainRight = At({-0.75f, 0});
    Rgba mirroredLeft = At({0.75f, 0}), mirroredRight = At({1.25f, 0});
    EXPECT_GT(plainLeft.r, 200);
    EXPECT_GT(plainRight.b, 200);
    EXPECT_GT(mirroredLeft.b, 200);
    EXPECT_GT(mirroredRight.r, 200);
    EXPECT_LT(At({0, 2}).r + At({0, 2}).b, 10); // background stays clear
}

TEST_F(Sprites, RotatedAndMirroredSpritesKeepTheirOrientation) {
    Write("Sprites/halves.svg", HalvesSvg("#ff0000", "#0000ff"));
    auto sprite = Resources::Load<Sprite>("Sprites/halves");
    struct Case {
        float rotation;
        Vec2 scale;
        bool flipX;
        Vec2 redSide; // where the red (left) half ends up, from the centre
    };
    // The red half's middle starts at (-0.25, 0); scale and flip apply first, then the
    // counter-clockwise rotation in degrees. Turned by 90 it lands at (0, -0.25), but mirrored
    // first it starts from (0.25, 0) and lands at (0, 0.25). At 30 degrees it is (-0.25 × cos 30,
    // -0.25 × sin 30), about (-0.22, -0.12). In the last case the y mirror leaves the point alone
    // and only the -90 turn moves it.
    const Case cases[] = {{90, {1, 1}, false, {0, -0.25f}}, {90, {-1, 1}, false, {0, 0.25f}},
                          {180, {1, 1}, false, {0.25f, 0}}, {30, {1, 1}, false, {-0.22f, -0.12f}},
                          {90, {1, 1}, true, {0, 0.25f}},   {-90, {1, -1}, false, {0, 0.25f}}};
    for (const Case& c : cases) {
        SpriteRenderer* r = Place(sprite, {0, 0}, c.scale);
        r->GetTransform().SetRotation(c.rotation);
        r->flipX = c.flipX;
        // The point opposite the red one through the centre must be blue, which also rules out a
        // sprite drawn in a single colour.
        Rgba red = At(c.redSide), blue = At(-c.redSide);
        EXPECT_GT(red.r, 200) << "rotation " << c.rotation << " scale " << c.scale.x << "," << c.scale.y;
        EXPECT_GT(blue.b, 200) << "rotation " << c.rotation << " scale " << c.scale.x << "," << c.scale.y;
        // The cases share one spot, so each sprite has to be gone before the next is sampled.
        DestroyImmediate(r->GetGameObject());
    }
}

TEST_F(Sprites, TranslucentSvgColoursAreNotDarkenedByPremultipliedAlpha) {
    // Both halves are the same red, so it does not matter on which side of the seam the centre
    // sample falls.
    Write("Sprites/glass.svg", HalvesSvg("#ff0000", "#ff0000", "0.5"));
    camera->backgroundColor = Color::White();
    Place(Resources::Load<Sprite>("Sprites/glass"), {0, 0});
    Rgba p = At({0, 0});
    // Half red over white is (255, 128, 128); a premultiplied colour drawn as straight would give (191, 128,
    // 128)
    EXPECT_GT(p.r, 245);
    EXPECT_NEAR(p.g, 128, 8);
    EXPECT_NEAR(p.b, 128, 8);
}

TEST_F(Sprites, PngLoadsThroughSdlImage) {
    // Unequal sides, so that a swapped width and height would show in PixelSize.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (assets / "Sprites/green.png").c_str()), 0);
    SDL_FreeSurface(s);
    auto sprite = Resources::Load<Sprite>("Sprites/green");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->IsVector());
    EXPECT_EQ(sprite->PixelSize(), (Vec2{50, 20}));
    Place(sprite, {0, 0});
    EXPECT_GT(At({0, 0}).g, 200);
}

TEST_F(Sprites, PixelsInMemoryBecomeABitmapSpriteAndWrongSizesThePlaceholder) {
    // 40x20: the top half red, the bottom half blue, rows from the top as downloaded pictures come.
    std::vector<std::uint8_t> rgba(40 * 20 * 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Green is never written and stays 0 from the vector's initialisation.
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * 40 + x) * 4];
            p[0] = y < 10 ? 255 : 0;
            p[2] = y < 10 ? 0 : 255;
            p[3] = 255;
        }
    auto sprite = Sprite::FromPixels(rgba, 40, 20, "icon");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->IsPlaceholder());
    EXPECT_EQ(sprite->PixelSize(), (Vec2{40, 20}));
    // At 100 pixels per unit the picture is 0.4 × 0.2 units; five times that is 2 × 1, which puts
    // the samples at ±0.25 in the middle of the red and blue halves.
    Place(sprite, {0, 0}, {5, 5});
    EXPECT_GT(At({0, 0.25f}).r, 200); // the top row is drawn at the top
    EXPECT_GT(At({0, -0.25f}).b, 200);

    Log::SetEcho(false);
    Log::Clear();
    // 40 × 21 pixels would need 3360 bytes, and the buffer holds 3200.
    EXPECT_TRUE(Sprite::FromPixels(rgba, 40, 21, "short icon")->IsPlaceholder());
    EXPECT_TRUE(Sprite::FromPixels({}, 0, 0, "empty icon")->IsPlaceholder());
    // One error for each bad call, the later one last in the log.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    EXPECT_NE(Log::Tail(1).back().find("empty icon"), std::string::npos);
}

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores. The path keeps its extension because the error has to show it.
struct BrokenFile {
    const char* name;
    const char* path;
    const char* contents;
};

class BrokenPictures : public Sprites, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenPictures, GiveAVisiblePlaceholderAndAnErrorNamingTheFile) {
    Write(GetParam().path, GetParam().contents);
    Log::SetEcho(false);
    Log::Clear();
    std::string path = GetParam().path;
    // "Sprites/fake.png" is loaded as "Sprites/fake".
    auto sprite = Resources::Load<Sprite>(path.substr(0, path.rfind('.')));
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->IsPlaceholder());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    auto lines = Log::Tail(5);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(path), std::string::npos) << lines.back();
    Place(sprite, {0, 0});
    // Five pixels off the centre in each direction; either colour of the checker will do.
    Rgba p = At({0.05f, 0.05f});
    EXPECT_TRUE((p.r > 200 && p.b > 200 && p.g < 50) || (p.r + p.g + p.b < 30)) << "magenta or black checker";
}

// Three ways to fail: markup cut off inside a tag, well-formed SVG with no size or content, and
// bytes that are no PNG at all.
INSTANTIATE_TEST_SUITE_P(Files, BrokenPictures,
                         ::testing::Values(BrokenFile{"tornSvg", "Sprites/torn.svg",
                                                      "<svg xmlns='http://www.w3.org/2000/svg'"},
                                           BrokenFile{"sizelessSvg", "Sprites/sizeless.svg",
                                                      "<svg xmlns='http://www.w3.org/2000/svg'></svg>"},
                                           BrokenFile{"fakePng", "Sprites/fake.png", "this is not a png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sprites, CachesOneRasterPerSizeStep) {
    Write("Sprites/halves.svg", HalvesSvg("red", "blue"));
    auto sprite = Resources::Load<Sprite>("Sprites/halves");
    const Texture* first = sprite->TextureFor(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sprite->TextureFor(100), first); // cached
    // Four times log2 of the size is 26.58 for 100 and 26.86 for 105, between the same two whole
    // steps; for 200 it is 30.58, four steps further on.
    EXPECT_EQ(sprite->TextureFor(105), first); // same 2^(1/4) step
    EXPECT_NE(sprite->TextureFor(200), first);
}

} // namespace
