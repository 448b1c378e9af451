/*
 * Decides on every update whether the warning should be up and hands the answer to Set, which acts
 * only when it changes. Set switches the message and resets the pulse; Update then scales the
 * button while the warning shows. The pulse multiplies the scale saved in Awake, so frames do not
 * compound.
 */
#include "game/gameplay/out_of_ink_notice.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/gameplay/level_session.h"

#include <cmath>
#include <numbers>

using game::actors::GAME_STATE;
using JX_PhysicsDraw2D::PD2_DrawingManager;

namespace game::gameplay {

bool OutOfInkNotice::InkCannotFinish(const PD2_DrawingManager& manager) {
    if (manager.maxTotalLength <= 0 || manager.CurrentDrawing()) return false;
    const int strokesLeft = manager.drawnCountMax - manager.DrawnCountCurrent();
    if (strokesLeft <= 0) return false;
    // A stroke is kept from three points on: its first and two pen steps.
    const float perStroke = 2.0f * std::max(manager.minPointsDistance, 0.0f);
    const float inkLeft = manager.maxTotalLength - manager.TotalLength();
    // With 2 strokes left and a minimum distance of 0.3, 1.2 of ink is needed, so 0.5 left returns
    // true. The separate zero test matters when the distance is 0: the need is then 0, and an
    // empty pen would not be less than it.
    return inkLeft <= 0 || inkLeft < static_cast<float>(strokesLeft) * perStroke;
}

void OutOfInkNotice::Awake() {
    if (replay) restScale_ = replay->GetTransform().LocalScale();
    if (message) message->SetActive(false);
}

void OutOfInkNotice::OnDisable() {
    Set(false);
}

void OutOfInkNotice::Update() {
    const LevelSession* session = LevelSession::Current();
    const PD2_DrawingManager* manager = PD2_DrawingManager::Instance();
    Set(session && manager && session->GameState() == GAME_STATE::SETUP && InkCannotFinish(*manager));
    if (!showing_ || !replay) return;
    // Real time: the warning pulses the same whatever the game's time scale.
    phase_ = std::fmod(phase_ + engine::Time::UnscaledDeltaTime() * pulseRate, 1.0f);
    // The phase runs from 0 to 1, half a sine wave, so the button only grows: with pulseScale 0.14
    // it goes 1, 1.14 at phase 0.5, and back to 1.
    const float grow = 1.0f + pulseScale * std::sin(phase_ * std::numbers::pi_v<float>);
    replay->GetTransform().SetLocalScale({restScale_.x * grow, restScale_.y * grow, restScale_.z});
}

void OutOfInkNotice::Set(bool show) {
    if (show == showing_) return;
    showing_ = show;
    phase_ = 0;
    if (message) message->SetActive(show);
    if (!show && replay) replay->GetTransform().SetLocalScale(restScale_);
}

} // namespace game::gameplay
