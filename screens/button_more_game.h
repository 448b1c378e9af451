#pragma once
// ButtonMoreGame: the home screen's more-games button. It holds the icon picture the cross-promotion
// service cycles through the downloaded list; until a picture has arrived the icon stays hidden and the
// button shows its own label, which gives way to the icon once it shows.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace screens {

/// Holder of the more-games button's icon.
class ButtonMoreGame : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::GameObject> objLabel; // hidden while the icon shows

    /// The icon picture the promotion fills.
    engine::Ref<engine::ui::Image> Icon() const { return imgIcon; }

    static void DescribeFields(engine::FieldList<ButtonMoreGame>& f) {
        f("imgIcon", &ButtonMoreGame::imgIcon)("objLabel", &ButtonMoreGame::objLabel);
    }

    void Update() override;
};

} // namespace screens
