#pragma once
// Image: a sprite (or a plain colour without one) stretched over its rectangle, optionally filled:
// horizontally or vertically from an edge, or radially (a clock sweep) from the bottom, right, top or
// left, by fillAmount 0..1.

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

#include <memory>
#include <vector>

namespace engine::ui {

/// How an image is drawn.
enum class ImageType { Simple = 0, Filled = 1 };
/// Which way a filled image fills.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

/// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
struct FillOrigin {
    static constexpr int Left = 0, Right = 1, Bottom = 0, Top = 1;
    static constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
};

/// A picture or a coloured rectangle.
class Image : public Graphic {
public:
    std::shared_ptr<render::Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void DrawGraphic(const DrawState& state) override;

    static void DescribeFields(FieldList<Image>& f) {
        DescribeGraphicFields(f);
        f("sprite", &Image::sprite)("imageType", &Image::type)("fillMethod", &Image::fillMethod)(
            "fillOrigin", &Image::fillOrigin)("fillAmount", &Image::fillAmount)(
            "fillClockwise", &Image::fillClockwise)("preserveAspect", &Image::preserveAspect);
    }
};

/// One vertex of an image mesh in the rectangle's local space, with its texture coordinate (v down).
struct MeshPoint {
    Vec2 position;
    Vec2 uv;
};

/// The triangles (three points each) that cover `rect` filled by `amount` in the given way.
std::vector<MeshPoint> FillMesh(Rect rect, FillMethod method, int origin, float amount, bool clockwise);

} // namespace engine::ui
