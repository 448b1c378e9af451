#pragma once
// Hints: a level without a tutorial offers a hint button; once granted, the level's HintLevel animates its
// HintObjects — a pointer travels an authored path (a PathTween on the pointer) and leaves a line behind
// it, one point per frame, while the player is still drawing. A level shows its hint at most once: Hide
// keeps IsShow true, and the level object shows the hint only while IsShow is false.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/line_renderer.h"

#include <vector>

namespace game::actors {

/// One hinted stroke.
class HintObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> pointer;
    engine::Ref<engine::render::LineRenderer> lineRenderer;
    int pointsCount = 0;
    bool isPlay = false;
    bool isCompleted = false;

    /// Activates the hint and restarts the pointer's path.
    void Show();
    /// Stops, empties the line and deactivates the hint.
    void Hide();
    /// Appends `_position` to the line.
    void AddPoint(engine::Vec3 _position);
    /// The pointer reached the end of its path: the line's own tween plays.
    void _OnMoveCompleted();

    void Awake() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<HintObject>& f) {
        f("pointer", &HintObject::pointer)("lineRenderer", &HintObject::lineRenderer);
    }
};

/// The level's hint root.
class HintLevel : public engine::Component {
public:
    std::vector<engine::Ref<HintObject>> hintObjects;
    bool isShow = false;

    /// True once the hint was shown in this level object.
    bool IsShow() const { return isShow; }
    /// Shows every live hint object.
    void Show();
    /// Hides every live hint object (IsShow stays true).
    void Hide();
    /// Authoring step: collects the HintObjects among the active children.
    void LoadAssets();

    static void DescribeFields(engine::FieldList<HintLevel>& f) { f("hintObjects", &HintLevel::hintObjects); }
};

} // namespace game::actors
