/*
 * Runs a panel's show or hide as one coroutine that waits, checks that its request still stands,
 * flips the state, starts the items and polls them until none is changing. Two flags steer it:
 * tagetShow can cancel a change before it starts, isShow one that is already running.
 */
#include "toolkit/menu_anim_control.h"

namespace NTool::UI::MenuAnim {

// Setting both flags makes an opposite change quit, whether it is still waiting or already
// running, without calling its completion.
void MenuAnimControl::Set_Show() {
    isShow = tagetShow = true;
    for (const MenuItemData& data : items)
        if (MenuItem* item = data.Item()) item->Set_Show();
}

void MenuAnimControl::Set_Hide() {
    isShow = tagetShow = false;
    for (const MenuItemData& data : items)
        if (MenuItem* item = data.Item()) item->Set_Hide();
}

void MenuAnimControl::Changing_Show(float delay, std::function<void()> onComplete) {
    if (isShow) return;
    tagetShow = true;
    StartCoroutine(Change(true, delay, std::move(onComplete)));
}

void MenuAnimControl::Changing_Hide(float delay, std::function<void()> onComplete) {
    if (!isShow) return;
    tagetShow = false;
    StartCoroutine(Change(false, delay, std::move(onComplete)));
}

bool MenuAnimControl::AnyChanging() const {
    for (const MenuItemData& data : items)
        if (data.IsChanging()) return true;
    return false;
}

engine::Routine MenuAnimControl::Change(bool show, float delay, std::function<void()> onComplete) {
    if (delay > 0)
        co_await engine::WaitForSeconds{delay};
    else
        co_await engine::NextFrame{};
    if (tagetShow != show) co_return;
    isShow = show;
    for (const MenuItemData& data : items) {
        MenuItem* item = data.Item();
        if (!item) continue;
        StartCoroutine(show ? item->Changing_Show(data.DelayShow(), unScaleTime)
                            : item->Changing_Hide(data.DelayHide(), unScaleTime));
    }
    while (true) {
        // Checked before AnyChanging, so a change that was reversed leaves without reporting
        // completion.
        if (isShow != show) co_return;
        if (!AnyChanging()) break;
        co_await engine::WaitForEndOfFrame{};
    }
    if (onComplete) onComplete();
}

} // namespace NTool::UI::MenuAnim
