/*
 * Shows and hides the hint button, keeping its delayed hand and shrink tween from acting after the
 * opposite call. Both methods therefore cancel pending work before starting their own.
 */
#include "game/actors/button_hint.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"

namespace game::actors {

void ButtonHint::Show(bool _isShowHand) {
    // A shrink still running from Hide would keep pulling the scale to zero, so it is stopped
    // before full size is restored.
    engine::tween::Kill(&GetTransform());
    GetTransform().SetLocalScale({1, 1, 1});
    GetGameObject()->SetActive(true);
    if (engine::GameObject* hand = objHand.Get()) hand->SetActive(_isShowHand);
    if (engine::tween::TweenAnimation* show = itemHint.Get()) show->Restart();
    CancelInvoke("ShowHand");
    if (!_isShowHand) Invoke("ShowHand", timeDelayShowHand, [this] { ShowHand(); });
}

void ButtonHint::Hide() {
    CancelInvoke("ShowHand");
    if (engine::tween::TweenAnimation* show = itemHint.Get()) show->Kill();
    engine::GameObject* object = GetGameObject();
    if (!object->ActiveInHierarchy() || timeHide <= 0) {
        object->SetActive(false);
        return;
    }
    engine::Transform& transform = GetTransform();
    engine::tween::Kill(&transform);
    // The button may be destroyed before the tween ends, so the callback checks this reference
    // instead of using a raw pointer.
    engine::Ref<ButtonHint> self(this);
    engine::tween::Scale(transform, {0, 0, 1}, timeHide)
        .SetEase(engine::tween::Ease::InBack)
        .SetRealTime()
        .OnComplete([self] {
            if (!self) return;
            self->GetGameObject()->SetActive(false);
            self->GetTransform().SetLocalScale({1, 1, 1});
        });
}

void ButtonHint::ShowHand() {
    if (engine::GameObject* hand = objHand.Get()) hand->SetActive(true);
}

} // namespace game::actors
