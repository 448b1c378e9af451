/*
 * Keeps shop tab buttons in step through a broadcast instead of a shared owner. A click dispatches
 * the tab's kind, and the enabled buttons, the sender included, compare it with their own kind and
 * redraw. Listening spans OnEnable to OnDisable, so a button disabled during a change keeps its
 * old mark until Show or the next broadcast.
 */
#include "game/collection/item_button_shop.h"

#include "engine/core/game_object.h"
#include "toolkit/event_dispatcher.h"
#include "toolkit/sound_ui.h"

using toolkit::EventDispatcher;
using toolkit::EventName;
using toolkit::SoundUI;

namespace game::collection {

void ItemButtonShop::Awake() {
    img = engine::Ref<engine::ui::Image>(GetGameObject()->GetComponent<engine::ui::Image>());
    btnClick = engine::Ref<engine::ui::Button>(GetGameObject()->GetComponent<engine::ui::Button>());
}

void ItemButtonShop::OnEnable() {
    if (btnClick) clickId = btnClick->onClick.AddListener([this] { OnClick(); });
    EventDispatcher::Instance().AddListener(EventName::ButtonInShopClick,
                                            {this, &ItemButtonShop::OnShopClick});
}

void ItemButtonShop::OnDisable() {
    if (btnClick && clickId) btnClick->onClick.RemoveListener(clickId);
    clickId = 0;
    EventDispatcher::Instance().RemoveListener(EventName::ButtonInShopClick,
                                               {this, &ItemButtonShop::OnShopClick});
}

void ItemButtonShop::Show(bool selected) {
    isSelected = selected;
    SetSprite();
}

void ItemButtonShop::SetSprite() {
    if (img && sprOn && sprOff) img->sprite = isSelected ? sprOn : sprOff;
}

void ItemButtonShop::OnShopClick(EventName, const std::any& payload) {
    const DOG_TYPE* shown = std::any_cast<DOG_TYPE>(&payload);
    // A payload that holds no DOG_TYPE yields null from the cast, which marks the tab closed.
    isSelected = shown && *shown == type;
    SetSprite();
}

void ItemButtonShop::OnClick() {
    // The mark is left alone here; it changes when the dispatched event comes back through
    // OnShopClick.
    if (isSelected) return;
    SoundUI::OnClick_Button();
    EventDispatcher::Instance().Dispatch(EventName::ButtonInShopClick, std::any(type));
}

} // namespace game::collection
