#include "game/gameplay/bar_star.h"

namespace game::gameplay {

namespace {

// Puts a marker at a fraction of the bar's width (anchored x; y unchanged).
void PlaceMarker(engine::ui::RectTransform* marker, const engine::ui::RectTransform* bar, float fraction) {
    if (!marker || !bar) return;
    marker->anchoredPosition.x = bar->Size().x * fraction;
}

} // namespace

void BarStar::OnSetup(float processStar2, float processStar3, int star) {
    SetImageProcess(1);
    PlaceMarker(rtfArrow1.Get(), rtfMask.Get(), processStar2);
    PlaceMarker(rtfArrow2.Get(), rtfMask.Get(), processStar3);
    SetImageStar(star);
}

void BarStar::SetImageProcess(float process) {
    if (imgProcess) imgProcess->fillAmount = process;
}

void BarStar::SetImageStar(int star) {
    if (imgStar2) imgStar2->sprite = star >= 2 ? sprStarOn : sprStarOff;
    if (imgStar3) imgStar3->sprite = star > 2 ? sprStarOn : sprStarOff;
}

} // namespace game::gameplay
