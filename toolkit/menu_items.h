#pragma once
// The kinds of animated panel items (see menu_item.h for the rule their routines share):
//   ItemActive              switches its object on or off after the delay
//   ItemScale               switches on and restarts the TweenAnimation on its object (a pop-in), or off
//   ItemImageTranformColor  fades its graphic's colour to showColor or hideColor (then switches off)
//   ItemMove                slides its anchored position to showPos or hidePos, straight or overshooting
//                           by a force and coming back (PingPong), then switches off when hiding

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/menu_item.h"

namespace NTool::UI::MenuAnim {

/// Switches its object on and off.
class ItemActive : public MenuItem {
public:
    void Set_Show() override;
    void Set_Hide() override;
    engine::Routine Changing_Show(float delay, bool unScaleTime) override;
    engine::Routine Changing_Hide(float delay, bool unScaleTime) override;

    void Awake() override { isShow = GetGameObject()->ActiveSelf(); }

    static void DescribeFields(engine::FieldList<ItemActive>&) {}

protected:
    engine::Routine Switch(bool show, float delay, bool unScaleTime);
};

/// Switches on and plays its object's tween from the start.
class ItemScale : public ItemActive {
public:
    void Set_Show() override;
    engine::Routine Changing_Show(float delay, bool unScaleTime) override;

    static void DescribeFields(engine::FieldList<ItemScale>&) {}

private:
    void RestartTween();
    engine::Ref<engine::tween::TweenAnimation> tween;
};

/// Fades a graphic's colour.
class ItemImageTranformColor : public MenuItem {
public:
    engine::Color hideColor{0, 0, 0, 0};
    float hideTime = 0.3f;
    engine::Color showColor{1, 1, 1, 1};
    float showTime = 0.3f;
    engine::Ref<engine::ui::Graphic> thisImage;

    void Set_Show() override;
    void Set_Hide() override;
    engine::Routine Changing_Show(float delay, bool unScaleTime) override;
    engine::Routine Changing_Hide(float delay, bool unScaleTime) override;

    void Awake() override;

    static void DescribeFields(engine::FieldList<ItemImageTranformColor>& f) {
        f("hideColor", &ItemImageTranformColor::hideColor)("hideTime", &ItemImageTranformColor::hideTime)(
            "showColor", &ItemImageTranformColor::showColor)("showTime", &ItemImageTranformColor::showTime)(
            "thisImage", &ItemImageTranformColor::thisImage);
    }

private:
    engine::Routine Fade(bool show, float delay, bool unScaleTime);
};

/// How an ItemMove travels.
enum class MoveType { None = 0, PingPong = 1 };

/// Slides an interface element.
class ItemMove : public MenuItem {
public:
    engine::Vec2 hidePos{0, 0};
    float hideTime = 0.3f;
    MoveType hideType = MoveType::None;
    float hideForcePingPong = 0;
    engine::Vec2 showPos{0, 0};
    float showTime = 0.3f;
    MoveType showType = MoveType::None;
    float showForcePingPong = 0;
    engine::Ref<engine::ui::RectTransform> thisRectTF;

    /// Where the element rests when hidden.
    engine::Vec2 HidePos() const { return hidePos; }
    /// Sets where the element rests when hidden.
    void SetHidePos(engine::Vec2 p) { hidePos = p; }
    /// Where the element rests when shown.
    engine::Vec2 ShowPos() const { return showPos; }
    /// Sets where the element rests when shown.
    void SetShowPos(engine::Vec2 p) { showPos = p; }

    void Set_Show() override;
    void Set_Hide() override;
    engine::Routine Changing_Show(float delay, bool unScaleTime) override;
    engine::Routine Changing_Hide(float delay, bool unScaleTime) override;

    void Awake() override;

    static void DescribeFields(engine::FieldList<ItemMove>& f) {
        f("hidePos", &ItemMove::hidePos)("hideTime", &ItemMove::hideTime)("hideType", &ItemMove::hideType)(
            "hideForcePingPong", &ItemMove::hideForcePingPong)("showPos", &ItemMove::showPos)(
            "showTime", &ItemMove::showTime)("showType", &ItemMove::showType)(
            "showForcePingPong", &ItemMove::showForcePingPong)("thisRectTF", &ItemMove::thisRectTF);
    }

private:
    engine::Routine Slide(bool show, float delay, bool unScaleTime);
    engine::Routine Leg(bool show, engine::Vec2 target, float speed, bool unScaleTime);
};

} // namespace NTool::UI::MenuAnim
