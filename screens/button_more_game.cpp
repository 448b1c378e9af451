#include "screens/button_more_game.h"

#include "engine/core/game_object.h"

namespace screens {

void ButtonMoreGame::Update() {
    // An image without a picture draws as a plain white square, so the icon shows only once one arrived.
    engine::ui::Image* icon = imgIcon.Get();
    if (!icon) return;
    const bool has = static_cast<bool>(icon->sprite);
    if (icon->GetGameObject()->ActiveSelf() != has) icon->GetGameObject()->SetActive(has);
    if (objLabel && objLabel->ActiveSelf() == has) objLabel->SetActive(!has);
}

} // namespace screens
