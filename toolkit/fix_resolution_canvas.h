#pragma once
// FixResolutionCanvas: picks a canvas scaler's width-or-height match from the screen's aspect ratio, so
// one layout fits tall phones, tablets and landscape screens. The aspect is compared as text: width ÷
// height with two decimals (halves away from zero), cut to four characters ("0.56" for 9:16).
//
// Portrait: "0.75" 3:4, "0.67" 2:3, "0.63" 10:16, "0.56" 9:16, "0.50" 9:18, "0.46" "0.47" "0.49" 9:19;
// afterwards any aspect ≤ 0.5 counts as 9:18. Landscape: "1.33" and "1.67" 4:3, "1.50" 3:2, "1.60" 16:10,
// "1.78" 16:9, "2.00" 18:9, "2.11" "2.33" "2.55" 19:9; afterwards any aspect ≤ 0.5 counts as 19:9 (a
// portrait screen with only the landscape table). Other ratios leave the scaler as authored.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/camera.h"

#include <string>

namespace RW::Tools {

/// The screen shapes the layout distinguishes (Doc: portrait, Ngang: landscape).
enum class ScreenType {
    None = 0,
    Doc9x16 = 1,
    Doc10x16 = 2,
    Doc9x18 = 3,
    Doc9x19 = 4,
    Doc2x3 = 5,
    Doc3x4 = 6,
    Ngang16x9 = 7,
    Ngang16x10 = 8,
    Ngang18x9 = 9,
    Ngang19x9 = 10,
    Ngang3x2 = 11,
    Ngang4x3 = 12,
};

/// The aspect of a camera as the layout compares it ("0.56"); "" without a camera.
std::string AspectText(const engine::render::Camera* camera);
/// True when the main camera's aspect is at most 0.5 (a long display).
bool CheckLongDisplay();

/// Fits a canvas scaler to the screen's aspect.
class FixResolutionCanvas : public engine::Component {
public:
    static inline engine::Ref<FixResolutionCanvas> current;

    engine::Ref<engine::render::Camera> MainCam;
    bool Doc = true;
    bool Ngang = false;
    std::string screenRatio;
    ScreenType screenType = ScreenType::None;
    float WitdhOrHeightFactor43 = 1, WitdhOrHeightFactor32 = 1, WitdhOrHeightFactor1610 = 1,
          WitdhOrHeightFactor169 = 1, WitdhOrHeightFactor189 = 1, WitdhOrHeightFactor199 = 1,
          WitdhOrHeightFactor34 = 0, WitdhOrHeightFactor23 = 0, WitdhOrHeightFactor1016 = 0,
          WitdhOrHeightFactor916 = 0, WitdhOrHeightFactor918 = 0, WitdhOrHeightFactor919 = 0;

    /// Applies the tables for this camera's screen.
    void FixScreen(engine::render::Camera* cam);

    void Awake() override { current = this; }
    void Start() override { FixScreen(MainCam ? MainCam.Get() : engine::render::Camera::Main()); }

    static void DescribeFields(engine::FieldList<FixResolutionCanvas>& f) {
        f("MainCam", &FixResolutionCanvas::MainCam)("Doc", &FixResolutionCanvas::Doc)(
            "Ngang", &FixResolutionCanvas::Ngang)("WitdhOrHeightFactor43",
                                                  &FixResolutionCanvas::WitdhOrHeightFactor43)(
            "WitdhOrHeightFactor32", &FixResolutionCanvas::WitdhOrHeightFactor32)(
            "WitdhOrHeightFactor1610", &FixResolutionCanvas::WitdhOrHeightFactor1610)(
            "WitdhOrHeightFactor169", &FixResolutionCanvas::WitdhOrHeightFactor169)(
            "WitdhOrHeightFactor189", &FixResolutionCanvas::WitdhOrHeightFactor189)(
            "WitdhOrHeightFactor199", &FixResolutionCanvas::WitdhOrHeightFactor199)(
            "WitdhOrHeightFactor34", &FixResolutionCanvas::WitdhOrHeightFactor34)(
            "WitdhOrHeightFactor23", &FixResolutionCanvas::WitdhOrHeightFactor23)(
            "WitdhOrHeightFactor1016", &FixResolutionCanvas::WitdhOrHeightFactor1016)(
            "WitdhOrHeightFactor916", &FixResolutionCanvas::WitdhOrHeightFactor916)(
            "WitdhOrHeightFactor918", &FixResolutionCanvas::WitdhOrHeightFactor918)(
            "WitdhOrHeightFactor919", &FixResolutionCanvas::WitdhOrHeightFactor919);
    }

private:
    void Apply(ScreenType type, float factor);
};

} // namespace RW::Tools
