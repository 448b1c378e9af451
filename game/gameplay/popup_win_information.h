#pragma once
// PopupWinInformation: the win screen's information section. Step 1 shows the dog in its win pose and
// counts the star total up from its value before this win to its value after, each followed by "/" and
// the next goal; step 2, once the count has finished, shows the IQ title and the step-2 objects. When
// the new total reaches the goal skin's requirement, the goal moves on and `activeSkin` offers the reached
// skin first; the dog and the count follow once the offer closes.
//
// The total after the win is clamped to the player's real total: a level keeps its best result, so a
// replay adds only its improvement, and a replay for fewer stars leaves the count where it was. Hidden,
// the count reads "0/0".

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/actors/dog_animation.h"
#include "game/collection/data_dog_skin.h"
#include "game/gameplay/user_iq.h"

#include <functional>
#include <string>
#include <vector>

namespace game::gameplay {

/// The information section of the win screen.
class PopupWinInformation : public engine::Component {
public:
    std::string FORMAT_STAR_PROCESS = "{0}/{1}";
    engine::Ref<game::actors::DogAnimationCanvas> dogAnim;
    engine::Ref<engine::ui::Text> txtProcessStar;
    std::vector<engine::Ref<engine::GameObject>> step2Objects;
    engine::Ref<UserIQ> userIQ;

    int star = 0;
    int starCurrent = 0;
    int starCount = 0;
    game::collection::DataDogSkin* dogSkin = nullptr;
    /// How a reached skin is offered; the offer calls its second argument when it closes.
    std::function<void(game::collection::DataDogSkin*, std::function<void()>)> activeSkin;

    /// Opens the section for a win of `star` stars over a total of `starStart` before it, with `dogSkin`
    /// the star goal when the level began.
    virtual void Show(int star, int starStart, game::collection::DataDogSkin* dogSkin);
    /// Closes the section ("0/0", step 2 off).
    virtual void Hide();
    /// The star requirement the count runs towards: the current star goal's, or every star of the level
    /// catalogue once every star skin is reached.
    virtual int GoalStar() const;

    static void DescribeFields(engine::FieldList<PopupWinInformation>& f) {
        f("FORMAT_STAR_PROCESS", &PopupWinInformation::FORMAT_STAR_PROCESS)(
            "dogAnim", &PopupWinInformation::dogAnim)("txtProcessStar", &PopupWinInformation::txtProcessStar)(
            "step2Objects", &PopupWinInformation::step2Objects)("userIQ", &PopupWinInformation::userIQ);
    }

private:
    void ShowDogAndCount();
    void OpenStep2();
};

} // namespace game::gameplay
