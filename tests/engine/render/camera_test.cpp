/*
 * Checks an orthographic Camera's conversions between screen, viewport and world space at several
 * screen sizes, and which camera Camera::Main picks. The parameterised test sets the global Screen
 * size, places a camera and converts points there and back; TearDown then restores the default
 * size. The remaining tests use their own World and the screen size they find, so they depend on
 * that reset.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::render;

namespace {

struct ScreenCase {
    int width, height;
    float size;
    Vec3 cameraPosition;
    float rotation;
};

class CameraAtScreenSize : public ::testing::TestWithParam<ScreenCase> {
protected:
    World world;
    // Screen's size is static and outlives the test's World, so without this the next test would
    // run at the last case's size.
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_P(CameraAtScreenSize, ScreenAndWorldRoundTripAndMeetAtTheEdges) {
    const ScreenCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition(c.cameraPosition);
    object->GetTransform().SetRotation(c.rotation);
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = c.size;

    // The casts matter: 540 / 960 in integers is 0, not 0.5625.
    EXPECT_FLOAT_EQ(camera->Aspect(), static_cast<float>(c.width) / static_cast<float>(c.height));
    // The last point lies left of the screen, so the conversion must not clamp to the edges. The z
    // values differ to show that depth survives the round trip too.
    for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{static_cast<float>(c.width), static_cast<float>(c.height), 10},
                        Vec3{123.5f, 456.25f, 0}, Vec3{-40, 2000, 3}}) {
        // This local hides the fixture's World of the same name inside the loop.
        Vec3 world = camera->ScreenToWorldPoint(screen);
        // The tolerance here is in pixels. At 960 pixels for 10 units, one unit is 96 pixels, so
        // 1e-2 is about 1e-4 units, tighter than the 1e-3 used for world points.
        ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f);
    }
    for (Vec3 point : {Vec3{0, 0, 0}, Vec3{1, 1, 0}, Vec3{-3.5f, 7.25f, 0}}) {
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point)), point, 1e-3f);
        Vec3 viewport = camera->WorldToViewportPoint(point);
        ExpectNear(camera->ViewportToWorldPoint(viewport), point, 1e-3f);
    }
    // The screen centre is the camera's position; without rotation the top edge is size units above it.
    Vec3 centre = camera->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 10});
    // Screen z is the distance in front of the camera: a camera at z = -10 with depth 10 gives z =
    // 0.
    ExpectNear(centre, {c.cameraPosition.x, c.cameraPosition.y, c.cameraPosition.z + 10}, 1e-3f);
    if (c.rotation == 0) {
        // orthographicSize is half the visible height. At 540 x 960 and size 5 the corner is 5 up
        // and 5 * 0.5625 = 2.8125 to the right. A turned camera turns this offset as well, so the
        // check is for unrotated cases.
        Vec3 topRight =
            camera->ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 0});
        EXPECT_NEAR(topRight.x - c.cameraPosition.x, c.size * camera->Aspect(), 1e-3f);
        EXPECT_NEAR(topRight.y - c.cameraPosition.y, c.size, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CameraAtScreenSize,
    ::testing::Values(ScreenCase{540, 960, 5, {0, 0, -10}, 0}, ScreenCase{1080, 2340, 6.5f, {2, -1, -10}, 0},
                      ScreenCase{1200, 2000, 4, {0, 3, -5}, 0}, ScreenCase{2048, 1536, 5, {-7, 0, -10}, 0},
                      ScreenCase{540, 960, 5, {1, 2, -10}, 30}),
    [](const auto& info) {
        // 540 x 960 appears twice, and GoogleTest needs unique names, so the turned case gets a
        // suffix.
        const ScreenCase& c = info.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) + (c.rotation != 0 ? "Rotated" : "");
    });

TEST(Camera, WorldToViewportOfOneOneGivesTheVisibleSizeAsTheBoundaryExpects) {
    World world;
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->GetGameObject()->GetTransform().SetPosition({0, 0, -10});
    camera->orthographicSize = 5;
    // The camera looks at the origin, which is viewport 0.5. One unit up adds 1 / 10 of the
    // visible height, giving v.y = 0.6, so 1 / (0.6 - 0.5) recovers the height 10. The width works
    // the same way, scaled by the aspect.
    Vec3 v = camera->WorldToViewportPoint({1, 1, 0});
    EXPECT_NEAR(1 / (v.x - 0.5f), 10 * camera->Aspect(), 1e-3f); // full visible width
    EXPECT_NEAR(1 / (v.y - 0.5f), 10, 1e-3f);                    // full visible height
    EXPECT_FLOAT_EQ(v.z, 10);
}

// The untagged camera is created first and serves as the fallback; the tagged one takes over while
// its object is active and gives way again when it is switched off.
TEST(Camera, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* untagged = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), untagged);
    GameObject* tagged = GameObject::Create("Main Camera");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    tagged->SetActive(false);
    EXPECT_EQ(Camera::Main(), untagged);
}

} // namespace
