/*
 * Subscribes to the button on enable and unsubscribes on disable, keeping the listener's id in
 * between.
 */
#include "toolkit/button_click.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace toolkit {

void ButtonClick::OnEnable() {
    btnClick = GetComponent<engine::ui::Button>();
    if (btnClick)
        listener = btnClick->onClick.AddListener([this] {
            // Read at click time, so SetData may be called before or after enabling.
            if (onClick) onClick();
        });
}

void ButtonClick::OnDisable() {
    if (btnClick && listener >= 0) btnClick->onClick.RemoveListener(listener);
    // -1 means not subscribed, so nothing is removed twice.
    listener = -1;
}

void ButtonClick::SetSprite(const std::shared_ptr<engine::render::Sprite>& sprite) {
    if (auto* image = GetComponent<engine::ui::Image>()) image->sprite = sprite;
}

void ButtonClick::Show() {
    SetSprite(sprOnClick);
}

void ButtonClick::Hide() {
    SetSprite(sprOffClick);
}

} // namespace toolkit
