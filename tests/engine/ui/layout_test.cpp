/*
 * Checks the geometry of the interface: where anchored rectangles land on the screen, which
 * triangles a partly filled image produces, and how group opacity combines. The layout tests set a
 * screen size, call UpdateLayout themselves since no frame is run, and compare corners in pixels
 * and sizes in canvas units. The fill tests need no canvas, as FillMesh works from a rectangle
 * alone.
 */
#include "fixture.h"

#include "engine/ui/image.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace {

using Layout = UiFixture;

TEST_F(Layout, AnchorsAndPivotsFollowTheScreenForBothMatchValues) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // Match 0 scales by width and match 1 by height. On 1080x2340 that gives 1080 / 1080 = 1 or
    // 2340 / 1920 = 1.21875.
    const Case cases[] = {
        {1080, 1920, 0, 1},  {1080, 1920, 1, 1},              // the reference screen
        {1080, 2340, 0, 1},  {1080, 2340, 1, 2340.0f / 1920}, // a taller phone
        {540, 960, 0, 0.5f}, {540, 960, 1, 0.5f},
    };
    // A badge in the top-right corner, inset (20, 30), and a bar stretched along the bottom.
    RectTransform* badge = AddRect("Badge", canvasObject, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    // The anchors span the full width, so the -40 is taken off the parent's width and leaves 20
    // units free at each side.
    RectTransform* bar = AddRect("Bar", canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        render::Screen::SetSize(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        auto corners = badge->WorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right. The far edges lie at inset plus
        // size: 20 + 200 = 220 and 30 + 100 = 130 units.
        EXPECT_NEAR(corners[2].x, c.w - 20 * c.scale, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.h - 30 * c.scale, 1e-2f);
        EXPECT_NEAR(corners[0].x, c.w - 220 * c.scale, 1e-2f);
        EXPECT_NEAR(corners[0].y, c.h - 130 * c.scale, 1e-2f);
        auto barCorners = bar->WorldCorners();
        EXPECT_NEAR(barCorners[0].x, 20 * c.scale, 1e-2f);
        EXPECT_NEAR(barCorners[2].x, c.w - 20 * c.scale, 1e-2f);
        EXPECT_NEAR(barCorners[0].y, 10 * c.scale, 1e-2f);
        EXPECT_NEAR(bar->Size().y, 120, 1e-3f);
        // Dividing by the scale gives the canvas width in units: 1080 / 1.21875 is about 886, and
        // the bar is 40 less.
        EXPECT_NEAR(bar->Size().x, c.w / c.scale - 40, 1e-2f);
    }
}

TEST_F(Layout, NestedRectsLayOutInsideTheirParent) {
    render::Screen::SetSize(1080, 1920);
    RectTransform* panel =
        AddRect("Panel", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 300});
    RectTransform* inner =
        AddRect("Inner", panel->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    canvas->UpdateLayout();
    // The panel's lower left corner is at the screen centre (540, 960), so it reaches to (940,
    // 1260). The inner rectangle stays 10 units inside it on each side.
    auto c = inner->WorldCorners();
    EXPECT_NEAR(c[0].x, 550, 1e-3f);
    EXPECT_NEAR(c[0].y, 970, 1e-3f);
    EXPECT_NEAR(c[2].x, 930, 1e-3f);
    EXPECT_NEAR(c[2].y, 1250, 1e-3f);
    // SetSize takes the resulting size even though the anchors are stretched, where sizeDelta
    // would only be the difference from the parent.
    inner->SetSize({100, 50});
    EXPECT_EQ(inner->Size(), (Vec2{100, 50}));
}

// Reads the points as separate triangles, three at a time. The absolute value makes the winding
// irrelevant, while overlapping triangles would count twice and show up as too much area. An empty
// mesh gives 0.
float Area(const std::vector<MeshPoint>& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3)
        area += std::fabs(Vec2::Cross(mesh[i + 1].position - mesh[i].position,
                                      mesh[i + 2].position - mesh[i].position)) /
                2;
    return area;
}

TEST(FillMesh, CoversTheFilledShareOfTheRectangle) {
    // Sweeps that end on a multiple of 45 degrees cover exactly their share of a square.
    Rect r{-50, -50, 100, 100};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    for (Case c : {Case{FillMethod::Horizontal, FillOrigin::Left, 0.3f},
                   Case{FillMethod::Vertical, FillOrigin::Top, 0.6f},
                   Case{FillMethod::Radial360, FillOrigin::RadialTop, 0.25f},
                   Case{FillMethod::Radial360, FillOrigin::RadialBottom, 0.75f},
                   Case{FillMethod::Radial360, FillOrigin::RadialLeft, 0.125f},
                   Case{FillMethod::Radial360, 0, 1.0f}}) {
        // The square measures 100 by 100, so 0.3 must cover 3000. An eighth of a turn covers the
        // triangle from the centre to a corner, 50 * 50 / 2 = 1250.
        EXPECT_NEAR(Area(FillMesh(r, c.method, c.origin, c.amount, true)), 10000 * c.amount, 1.0f);
    }
    EXPECT_TRUE(FillMesh(r, FillMethod::Radial360, 0, 0, true).empty());
    // A right-origin horizontal fill hugs the right edge.
    for (const MeshPoint& p : FillMesh(r, FillMethod::Horizontal, FillOrigin::Right, 0.5f, true))
        EXPECT_GE(p.position.x, 0.0f);
    // A quarter clockwise from the top covers the top-right quadrant.
    for (const MeshPoint& p : FillMesh(r, FillMethod::Radial360, FillOrigin::RadialTop, 0.25f, true)) {
        // The slack allows for rounding in points that lie on the quadrant's edges.
        EXPECT_GE(p.position.x, -1e-4f);
        EXPECT_GE(p.position.y, -1e-4f);
    }
}

} // namespace

namespace {

TEST_F(Layout, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* panel =
        AddRect("Panel", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    RectTransform* label =
        AddRect("Label", panel->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5});
    panel->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    label->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The label's own 0.5 is multiplied by the panel's. Both are exact as floats, so an exact
    // comparison is fine.
    EXPECT_EQ(GroupAlpha(*label->GetGameObject()), 0.25f);
    // The canvas has no group and is not affected by those of its children.
    EXPECT_EQ(GroupAlpha(*canvasObject), 1.0f);
}

} // namespace
