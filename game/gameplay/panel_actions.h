#pragma once
// What the play screens' buttons share: each handler checks its own panel, plays the click and then
// calls one of these, which reach the level through the level session and the result flow (nothing
// outside the play scene).

#include "engine/core/object.h"
#include "toolkit/popup_base.h"

#include <string>

namespace panel_actions {

/// Covers the level with the static overlay and plays it again.
void RetryLevel();
/// Covers the level with the static overlay and plays the next one.
void NextLevel();
/// Opens the shop on the skins that stars unlock.
void OpenStarShop();
/// Leaves for the home screen through the loading screen (1 s).
void GoHome();
/// Requests a rewarded video at `where`; when it is granted, covers the level, skips it and hides `panel`.
/// A video that is not ready or not watched changes nothing.
void SkipWithVideo(const std::string& where, engine::Ref<toolkit::PopupBase> panel);

} // namespace panel_actions
