#pragma once
// ItemBarSetting: one on/off switch of the settings panel. A click plays the click sound, flips the
// switch, refreshes its look (the on or off picture and label) and then runs the action it was shown
// with. It listens to its button while enabled.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"

#include <functional>
#include <memory>

namespace screens {

/// A settings switch.
class ItemBarSetting : public engine::Component {
public:
    engine::Ref<engine::ui::Button> btnClick;
    std::shared_ptr<engine::render::Sprite> sprOn;
    std::shared_ptr<engine::render::Sprite> sprOff;
    engine::Ref<engine::GameObject> txtOn;
    engine::Ref<engine::GameObject> txtOff;

    /// Sets the value and what a click runs, and refreshes the look.
    void Show(bool isOn, std::function<void()> onClick);
    /// The switch's value.
    bool IsOn() const { return isOn; }
    /// A click: sound, flip, look, action.
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<ItemBarSetting>& f) {
        f("btnClick", &ItemBarSetting::btnClick)("sprOn", &ItemBarSetting::sprOn)(
            "sprOff", &ItemBarSetting::sprOff)("txtOn", &ItemBarSetting::txtOn)("txtOff",
                                                                                &ItemBarSetting::txtOff);
    }

private:
    void Refresh();

    std::function<void()> onClick;
    bool isOn = false;
    int listener = -1;
};

} // namespace screens
