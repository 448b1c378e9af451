#pragma once
// MenuAnimControl: how a panel appears and disappears. It holds a list of animated items (menu_item.h)
// that all start in the same frame, each after its own delay, and reports completion once none of them
// is changing any more.
//
//   Changing_Show(delay, done): ignored when already shown. Waits `delay` game seconds (at least one
//   frame), drops the request if a newer one came meanwhile, switches to shown, starts every item's show
//   and calls `done` in the first end of frame in which no item is changing. Changing_Hide mirrors it.
//
// The state flips when the items start, so IsShow is already true while they are still appearing and
// already false while they are still disappearing. A hide that arrives during a show reverses the items
// from where they are, and the show's completion never runs. With unScaleTime the items measure their
// delays and motion in real time; the controller's own start delay always counts game time.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "toolkit/menu_item.h"

#include <functional>
#include <vector>

namespace NTool::UI::MenuAnim {

/// The show/hide animation of a panel.
class MenuAnimControl : public engine::Component {
public:
    bool isShow = false;
    bool unScaleTime = false;
    std::vector<MenuItemData> items;

    /// True while shown (from the moment a show starts its items until a hide does).
    bool IsShow() const { return isShow; }
    /// The state most recently requested.
    bool TargetShow() const { return tagetShow; }
    /// Shows every item at once.
    void Set_Show();
    /// Hides every item at once.
    void Set_Hide();
    /// Plays the show after `delay` seconds; ignored when already shown.
    void Changing_Show(float delay = 0, std::function<void()> onComplete = {});
    /// Plays the hide after `delay` seconds; ignored when not shown.
    void Changing_Hide(float delay = 0, std::function<void()> onComplete = {});

    void Awake() override { tagetShow = isShow; }

    static void DescribeFields(engine::FieldList<MenuAnimControl>& f) {
        f("isShow", &MenuAnimControl::isShow)("unScaleTime", &MenuAnimControl::unScaleTime)(
            "items", &MenuAnimControl::items);
    }

private:
    engine::Routine Change(bool show, float delay, std::function<void()> onComplete);
    bool AnyChanging() const;

    bool tagetShow = false;
};

} // namespace NTool::UI::MenuAnim
