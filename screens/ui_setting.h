#pragma once
// UISetting: the settings panel. Sound, music and vibration switches store their setting and take
// effect at once (sound and music mute their channels; switching vibration on confirms with one short
// vibration). It shows "Ver: " and the app's version.
//
// Two unmarked tap areas hide the way into the developer panel: 3 taps on the left one and exactly 5 on
// the right one, then closing the panel, opens it. The counts start again at every showing.

#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "screens/item_bar_setting.h"
#include "toolkit/popup_base.h"

namespace screens {

/// The settings panel.
class UISetting : public toolkit::PopupBase {
public:
    static constexpr int HACK_LEFT = 3;
    static constexpr int HACK_RIGHT = 5;
    static constexpr int VIBRATE_CONFIRM_MS = 20;
    static constexpr int VIBRATE_CONFIRM_AMPLITUDE = 50;

    engine::Ref<ItemBarSetting> itemSound;
    engine::Ref<ItemBarSetting> itemMusic;
    engine::Ref<ItemBarSetting> itemVibrate;
    engine::Ref<engine::ui::Text> txtVer;
    engine::Ref<engine::ui::Button> btnHackLeft;
    engine::Ref<engine::ui::Button> btnHackRight;

    /// A tap on the left developer area.
    void _OnHackLeftClick() { ++numLeft; }
    /// A tap on the right developer area.
    void _OnHackRightClick() { ++numRight; }
    /// Taps on the left area since the panel was shown.
    int NumLeft() const { return numLeft; }
    /// Taps on the right area since the panel was shown.
    int NumRight() const { return numRight; }
    /// Mutes the sound manager's channels as the stored settings say.
    static void ApplySoundSettings();

    void Start() override { ApplySoundSettings(); }

    static void DescribeFields(engine::FieldList<UISetting>& f) {
        DescribePopupFields(f);
        f("itemSound", &UISetting::itemSound)("itemMusic", &UISetting::itemMusic)(
            "itemVibrate", &UISetting::itemVibrate)("txtVer", &UISetting::txtVer)(
            "btnHackLeft", &UISetting::btnHackLeft)("btnHackRight", &UISetting::btnHackRight);
    }

protected:
    void Init() override;
    void ButtonAddListener() override;
    void OnCloseClick() override;

private:
    void OnSound();
    void OnMusic();
    void OnVibrate();

    bool isSound = true;
    bool isMusic = true;
    bool isVibrate = true;
    int numLeft = 0;
    int numRight = 0;
};

} // namespace screens
