#include "game/actors/button_hint.h"

#include "engine/core/game_object.h"

namespace game::actors {

void ButtonHint::Show(bool _isShowHand) {
    GetGameObject()->SetActive(true);
    if (engine::GameObject* hand = objHand.Get()) hand->SetActive(_isShowHand);
    if (engine::tween::TweenAnimation* show = itemHint.Get()) show->Restart();
    CancelInvoke("ShowHand");
    if (!_isShowHand) Invoke("ShowHand", timeDelayShowHand, [this] { ShowHand(); });
}

void ButtonHint::Hide() {
    CancelInvoke("ShowHand");
    if (engine::tween::TweenAnimation* show = itemHint.Get()) show->Kill();
    GetGameObject()->SetActive(false);
}

void ButtonHint::ShowHand() {
    if (engine::GameObject* hand = objHand.Get()) hand->SetActive(true);
}

} // namespace game::actors
