#include "game/gameplay/bar_star.h"

#include <algorithm>

namespace game::gameplay {

namespace {

// Puts a marker at a fraction of the bar's width (anchored x; y unchanged).
void PlaceMarker(engine::ui::RectTransform* marker, const engine::ui::RectTransform* bar, float fraction) {
    if (!marker || !bar) return;
    // On a bar 200 wide, a fraction of 0.5 gives x = 100.
    marker->anchoredPosition.x = bar->Size().x * fraction;
}

// The star picture on a marker, whose x is its offset from the marker.
engine::ui::RectTransform* StarOf(const engine::Ref<engine::ui::Image>& star) {
    return star ? star->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Close thresholds would stack their stars: each moves half the overlap away from the other, and
// neither leaves the bar.
void KeepStarsApart(engine::ui::RectTransform* marker2, engine::ui::RectTransform* star2,
                    engine::ui::RectTransform* marker3, engine::ui::RectTransform* star3, float barWidth) {
    if (!marker2 || !star2 || !marker3 || !star3) return;
    float width = std::max(star2->Size().x, star3->Size().x);
    float x2 = marker2->anchoredPosition.x, x3 = marker3->anchoredPosition.x;
    float left = std::min(x2, x3), right = std::max(x2, x3);
    float push = std::max(0.0f, width - (right - left)) / 2;
    float half = width / 2;
    float newLeft = std::clamp(left - push, half, std::max(half, barWidth - 3 * half));
    float newRight = std::max(newLeft + width, std::min(right + push, barWidth - half));
    bool star2Left = x2 <= x3;
    star2->anchoredPosition.x = (star2Left ? newLeft : newRight) - x2;
    star3->anchoredPosition.x = (star2Left ? newRight : newLeft) - x3;
}

} // namespace

void BarStar::OnSetup(float processStar2, float processStar3, int star) {
    SetImageProcess(1);
    PlaceMarker(rtfArrow1.Get(), rtfMask.Get(), processStar2);
    PlaceMarker(rtfArrow2.Get(), rtfMask.Get(), processStar3);
    if (const engine::ui::RectTransform* bar = rtfMask.Get())
        KeepStarsApart(rtfArrow1.Get(), StarOf(imgStar2), rtfArrow2.Get(), StarOf(imgStar3), bar->Size().x);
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
