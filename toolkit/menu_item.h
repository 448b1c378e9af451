#pragma once
// MenuItem: one animated element of a panel's show and hide (see menu_anim_control.h). Each kind keeps
// whether it is shown and whether it is changing; Changing_Show and Changing_Hide return the per-frame
// routine that the controller runs on its own object.
//
// Every kind's routine follows one rule: on start it sets isChanging and isShow to the request, then waits
// out its delay (real time with unScaleTime, else game time), checking each frame; whenever isShow no
// longer matches the request (a newer opposite request began) it stops at once and leaves the rest to the
// newer one.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"

namespace NTool::UI::MenuAnim {

/// Base of the animated items.
class MenuItem : public engine::Component {
public:
    /// True once the item's latest request was to show.
    virtual bool IsShow() const { return isShow; }
    /// True while a show or hide is running.
    virtual bool IsChanging() const { return isChanging; }
    /// Shows at once.
    virtual void Set_Show() = 0;
    /// Hides at once.
    virtual void Set_Hide() = 0;
    /// The show routine, starting after `delay` seconds.
    virtual engine::Routine Changing_Show(float delay, bool unScaleTime) = 0;
    /// The hide routine, starting after `delay` seconds.
    virtual engine::Routine Changing_Hide(float delay, bool unScaleTime) = 0;

protected:
    /// Enters a change: sets isChanging and isShow to the request.
    void BeginChange(bool show) {
        isChanging = true;
        isShow = show;
    }
    /// True while the request `show` is still the latest one.
    bool StillRequested(bool show) const { return isShow == show; }
    /// The frame's time on the chosen clock.
    static float FrameTime(bool unScaleTime);
    /// Waits out `delay` frame by frame; ends early when a newer opposite request came (check
    /// StillRequested afterwards).
    engine::Routine WaitDelay(float delay, bool unScaleTime, bool show);

    bool isShow = false;
    bool isChanging = false;
};

/// One entry of a controller's item list, with its own delays.
struct MenuItemData {
    engine::Ref<MenuItem> item;
    float delayShow = 0;
    float delayHide = 0;

    /// The item, or nullptr.
    MenuItem* Item() const { return item.Get(); }
    /// Seconds before the item starts showing.
    float DelayShow() const { return delayShow; }
    /// Seconds before the item starts hiding.
    float DelayHide() const { return delayHide; }
    /// True while the item is changing.
    bool IsChanging() const { return item && item->IsChanging(); }

    static void DescribeFields(engine::FieldList<MenuItemData>& f) {
        f("item", &MenuItemData::item)("delayShow", &MenuItemData::delayShow)("delayHide",
                                                                              &MenuItemData::delayHide);
    }
};

} // namespace NTool::UI::MenuAnim
