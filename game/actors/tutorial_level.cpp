/*
 * Shows and hides tutorial panels by switching their game objects on and off.
 */
#include "game/actors/tutorial_level.h"

#include "engine/core/game_object.h"

namespace game::actors {

void TutorialObject::Show() {
    GetGameObject()->SetActive(true);
}

void TutorialObject::Hide() {
    GetGameObject()->SetActive(false);
}

void TutorialLevel::Show(int _index) {
    // Tested before Hide, so with three panels an index of 3 returns here and the current panel
    // stays up.
    if (!IsActive() || _index < 0 || _index >= static_cast<int>(tutorialObjects.size())) return;
    Hide();
    if (TutorialObject* panel = tutorialObjects[static_cast<std::size_t>(_index)].Get()) panel->Show();
}

void TutorialLevel::Hide() {
    if (!IsActive()) return;
    for (const auto& panel : tutorialObjects)
        if (TutorialObject* p = panel.Get()) p->Hide();
}

void TutorialLevel::Load() {
    // Cleared first, so a repeated run lists no panel twice. Panels that Hide has switched off are
    // not collected.
    tutorialObjects.clear();
    for (TutorialObject* panel : GetGameObject()->GetComponentsInChildren<TutorialObject>(false))
        tutorialObjects.emplace_back(panel);
}

} // namespace game::actors
