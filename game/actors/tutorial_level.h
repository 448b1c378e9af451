#pragma once
// Tutorials: a level's sequence of instruction panels. The level object shows panel 0 at set-up and panel
// k after the player's k-th finished stroke, and hides them all when play begins. An index past the last
// panel leaves the current one on screen. A level whose tutorial has no panels offers the hint instead.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"

#include <vector>

namespace game::actors {

/// One instruction panel (a world-space canvas).
class TutorialObject : public engine::Component {
public:
    engine::Ref<engine::ui::Canvas> canvas;

    /// Activates the panel.
    virtual void Show();
    /// Deactivates the panel.
    virtual void Hide();

    static void DescribeFields(engine::FieldList<TutorialObject>& f) { f("canvas", &TutorialObject::canvas); }
};

/// The level's tutorial root.
class TutorialLevel : public engine::Component {
public:
    std::vector<engine::Ref<TutorialObject>> tutorialObjects;

    /// True when the tutorial has panels.
    bool IsActive() const { return !tutorialObjects.empty(); }
    /// Shows panel `_index` alone (ignored outside the panels).
    virtual void Show(int _index);
    /// Hides every panel.
    virtual void Hide();
    /// Authoring step: collects the TutorialObjects among the active children.
    void Load();

    static void DescribeFields(engine::FieldList<TutorialLevel>& f) {
        f("tutorialObjects", &TutorialLevel::tutorialObjects);
    }
};

} // namespace game::actors
