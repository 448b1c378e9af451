/*
 * Runs the win section as a chain of callbacks: Show sets the totals and may offer a reached skin,
 * ShowDogAndCount starts the pose and the count, and OpenStep2 runs when the count reports its
 * end. Show turns the step 2 parts off first, so a reopened section does not start with the last
 * win's parts visible.
 */
#include "game/gameplay/popup_win_information.h"

#include "game/collection/data_dog.h"
#include "game/progression/data_level_controller.h"
#include "toolkit/rw_controller.h"
#include "toolkit/text_format.h"
#include "toolkit/text_label.h"

#include <algorithm>

using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::progression::DataLevelController;

namespace game::gameplay {

namespace {

void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

} // namespace

int PopupWinInformation::GoalStar() const {
    if (DataDog* dog = DataDog::Instance())
        if (const DataDogSkin* goal = dog->SkinShow()) return goal->Star();
    const DataLevelController* catalogue = DataLevelController::Instance();
    return catalogue ? catalogue->StarMax() : 0;
}

void PopupWinInformation::Hide() {
    // FORMAT_STAR_PROCESS shapes only this hidden text; the running count builds its own "/"
    // suffix in ShowDogAndCount.
    if (txtProcessStar)
        txtProcessStar->text = RW::Utilities::CompositeFormat(FORMAT_STAR_PROCESS, {"0", "0"});
    SetActiveAll(step2Objects, false);
    GetGameObject()->SetActive(false);
}

void PopupWinInformation::Show(int starWin, int starStart, DataDogSkin* goal) {
    star = starWin;
    starCurrent = starStart;
    const DataLevelController* catalogue = DataLevelController::Instance();
    // With 10 stars before, 3 won and a real total of 11, the count ends at 11, not 13. Without a
    // catalogue the upper bound is 0, so the count ends at 0.
    starCount = std::clamp(star + starStart, 0, catalogue ? catalogue->Star() : 0);
    SetActiveAll(step2Objects, false);
    if (userIQ) userIQ->Hide();
    GetGameObject()->SetActive(true);
    dogSkin = goal;
    DataDog* dog = DataDog::Instance();
    // This comes before ShowDogAndCount because that method reads SkinShow and GoalStar, which
    // must already reflect a goal that has moved on.
    DataDogSkin* reached = dog ? dog->ReachStarGoal(starCount, dogSkin) : nullptr;
    if (!reached || !activeSkin) {
        ShowDogAndCount();
        return;
    }
    engine::Ref<PopupWinInformation> self(this);
    // The offer can close after this component is gone, so the callback checks a reference instead
    // of using a bare pointer.
    activeSkin(reached, [self] {
        if (self) self->ShowDogAndCount();
    });
}

void PopupWinInformation::ShowDogAndCount() {
    if (dogAnim) {
        DataDog* dog = DataDog::Instance();
        if (const DataDogSkin* goal = dog ? dog->SkinShow() : nullptr) dogAnim->SetSkin(goal->Skin());
        dogAnim->PlayWin(star);
    }
    engine::ui::Text* text = txtProcessStar.Get();
    if (!text) return;
    engine::Ref<PopupWinInformation> self(this);
    RW::Tools::RWController::CountIntVariable(starCurrent, star, starCount, 1,
                                              RW::Tools::TextLabel::Of(*text), "",
                                              "/" + std::to_string(GoalStar()), [self] {
                                                  if (self) self->OpenStep2();
                                              });
}

void PopupWinInformation::OpenStep2() {
    if (userIQ) userIQ->Show();
    SetActiveAll(step2Objects, true);
}

} // namespace game::gameplay
