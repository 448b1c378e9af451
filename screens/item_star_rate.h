#pragma once
// ItemStarRate: one tappable star of the rating prompt. A tap announces its value on the game-wide bus
// (UpdateStarRate); every star hears it and lights when the value reaches it, so a tap on star k lights
// stars 1…k. The star listens only while it is enabled.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "toolkit/event_name.h"

#include <any>

namespace screens {

/// One star of the rating prompt.
class ItemStarRate : public engine::Component {
public:
    int idStar = 1; // its value, 1..5
    engine::Ref<engine::GameObject> imgStarOn;
    engine::Ref<engine::GameObject> imgStarOff;
    engine::Ref<engine::ui::Button> button; // the tap area; the star's own object when unset

    /// The star's tap: announces its value.
    void OnClick();
    /// Lit when `value` reaches this star, dark below it.
    void UpdateStatus(toolkit::EventName event, const std::any& value);
    /// Shows the lit picture when `isOn`, the dark one when not.
    void SetToDefault(bool isOn);

    static void DescribeFields(engine::FieldList<ItemStarRate>& f) {
        f("idStar", &ItemStarRate::idStar)("imgStarOn", &ItemStarRate::imgStarOn)(
            "imgStarOff", &ItemStarRate::imgStarOff)("button", &ItemStarRate::button);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    int clickId = 0;
};

} // namespace screens
