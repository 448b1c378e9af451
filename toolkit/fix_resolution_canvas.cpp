/*
 * Reduces a camera's aspect to a short text and uses it to choose a canvas scaler's match factor.
 * FixScreen runs the portrait and landscape tables independently, each followed by a long-display
 * check, and Apply records the shape and sets the factor. Where several branches match, the last
 * Apply wins.
 */
#include "toolkit/fix_resolution_canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace RW::Tools {

std::string AspectText(const engine::render::Camera* camera) {
    if (!camera) return "";
    // Two decimals, halves away from zero, then the first four characters.
    double hundredths = std::round(static_cast<double>(camera->Aspect()) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    // An aspect of 0.5625 becomes 56.25, rounds to 56 and prints as "0.56". The cut changes only
    // longer texts: "10.00" becomes "10.0".
    return std::string(text).substr(0, 4);
}

bool CheckLongDisplay() {
    std::string text = AspectText(engine::render::Camera::Main());
    // Empty text is ruled out first because strtod would read it as 0 and a missing camera would
    // count as a long display. The limit applies to the rounded value, so 0.504 still qualifies as
    // "0.50".
    return !text.empty() && std::strtod(text.c_str(), nullptr) <= 0.5;
}

void FixResolutionCanvas::Apply(ScreenType type, float factor) {
    // The shape is recorded even when the object has no scaler to adjust.
    screenType = type;
    if (auto* scaler = GetComponent<engine::ui::CanvasScaler>()) scaler->matchWidthOrHeight = factor;
}

void FixResolutionCanvas::FixScreen(engine::render::Camera* cam) {
    MainCam = cam;
    screenRatio = AspectText(cam);
    if (screenRatio.empty()) return;
    const std::string& r = screenRatio;
    bool longDisplay = std::strtod(r.c_str(), nullptr) <= 0.5;
    if (Doc) {
        if (r == "0.75")
            Apply(ScreenType::Doc3x4, WitdhOrHeightFactor34);
        else if (r == "0.67")
            Apply(ScreenType::Doc2x3, WitdhOrHeightFactor23);
        else if (r == "0.63")
            Apply(ScreenType::Doc10x16, WitdhOrHeightFactor1016);
        else if (r == "0.56")
            Apply(ScreenType::Doc9x16, WitdhOrHeightFactor916);
        else if (r == "0.50")
            Apply(ScreenType::Doc9x18, WitdhOrHeightFactor918);
        else if (r == "0.46" || r == "0.47" || r == "0.49")
            Apply(ScreenType::Doc9x19, WitdhOrHeightFactor919);
        // Runs after the table and overrides it: "0.46" first selects Doc9x19, then ends as
        // Doc9x18 with that factor.
        if (longDisplay) Apply(ScreenType::Doc9x18, WitdhOrHeightFactor918);
    }
    if (Ngang) {
        // Compared with the two-decimal text: 3:2 is "1.50", 16:10 "1.60", 16:9 "1.78" and 18:9 "2.00".
        if (r == "1.33" || r == "1.67")
            Apply(ScreenType::Ngang4x3, WitdhOrHeightFactor43);
        else if (r == "1.50")
            Apply(ScreenType::Ngang3x2, WitdhOrHeightFactor32);
        else if (r == "1.60")
            Apply(ScreenType::Ngang16x10, WitdhOrHeightFactor1610);
        else if (r == "1.77" || r == "1.78")
            Apply(ScreenType::Ngang16x9, WitdhOrHeightFactor169);
        else if (r == "2.00")
            Apply(ScreenType::Ngang18x9, WitdhOrHeightFactor189);
        else if (r == "2.11" || r == "2.33" || r == "2.55")
            Apply(ScreenType::Ngang19x9, WitdhOrHeightFactor199);
        // With both Doc and Ngang set, "0.50" ends as Ngang19x9, since this call comes after the
        // portrait ones.
        if (longDisplay) Apply(ScreenType::Ngang19x9, WitdhOrHeightFactor199);
    }
}

} // namespace RW::Tools
