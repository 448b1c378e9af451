#pragma once
// UserIQ: the win screen's IQ widget: the number in the rank's colour, "YOU ARE <RANK>" with the rank in
// its colour, and a bar whose faded copy shows the target at once while the bar itself fills to it over
// `duration` seconds after a 1 s pause. The win screen shows it once the star count has finished.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <string>

namespace game::gameplay {

/// The IQ title widget.
class UserIQ : public engine::Component {
public:
    float duration = 2;
    engine::Ref<engine::ui::Text> txtLevelIQ;
    engine::Ref<engine::ui::Text> txtRankIQ;
    engine::Ref<engine::ui::RectTransform> rtfMaskProcess;
    engine::Ref<engine::ui::Image> imgProcessFade;
    engine::Ref<engine::ui::Image> imgProcess;
    engine::Ref<engine::ui::RectTransform> rtfArrow;

    float IQ = 0, IQLevel = 0, IQProcess = 0;
    std::string IQName;
    engine::Color IQColor;

    /// Takes the figures from UserIQController and shows them.
    virtual void Show();
    /// Switches the widget off.
    virtual void Hide();

    /// The IQ number as shown: the nearest whole number, halves to even.
    static std::string NumberText(float iqLevel);
    /// The title line: "YOU ARE " and the rank's name coloured, all in capitals.
    static std::string RankText(const std::string& name, engine::Color color);

    static void DescribeFields(engine::FieldList<UserIQ>& f) {
        f("duration", &UserIQ::duration)("txtLevelIQ", &UserIQ::txtLevelIQ)("txtRankIQ", &UserIQ::txtRankIQ)(
            "rtfMaskProcess", &UserIQ::rtfMaskProcess)("imgProcessFade", &UserIQ::imgProcessFade)(
            "imgProcess", &UserIQ::imgProcess)("rtfArrow", &UserIQ::rtfArrow);
    }
};

} // namespace game::gameplay
