#pragma once
// BarStar: the HUD's ink bar. Its fill shows the ink left (1 = full); two markers sit at the 2-star and
// 3-star thresholds (fractions of the bar's width); two star icons turn on for the rating the ink left
// still earns (both for 3, the first for 2, none for 1: one star is never lost).

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <memory>

namespace game::gameplay {

/// The ink bar with its star thresholds.
class BarStar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgProcess;
    engine::Ref<engine::ui::RectTransform> rtfMask;
    engine::Ref<engine::ui::RectTransform> rtfArrow1;
    engine::Ref<engine::ui::RectTransform> rtfArrow2;
    engine::Ref<engine::ui::Image> imgStar2;
    engine::Ref<engine::ui::Image> imgStar3;
    std::shared_ptr<engine::render::Sprite> sprStarOn;
    std::shared_ptr<engine::render::Sprite> sprStarOff;

    /// Full ink, markers at the two thresholds (fractions of the allowance), stars for `star`.
    void OnSetup(float processStar2, float processStar3, int star);
    /// The fill: the fraction of ink left.
    void SetImageProcess(float process);
    /// The star icons for a rating.
    void SetImageStar(int star);

    static void DescribeFields(engine::FieldList<BarStar>& f) {
        f("imgProcess", &BarStar::imgProcess)("rtfMask", &BarStar::rtfMask)("rtfArrow1", &BarStar::rtfArrow1)(
            "rtfArrow2", &BarStar::rtfArrow2)("imgStar2", &BarStar::imgStar2)("imgStar3", &BarStar::imgStar3)(
            "sprStarOn", &BarStar::sprStarOn)("sprStarOff", &BarStar::sprStarOff);
    }
};

} // namespace game::gameplay
