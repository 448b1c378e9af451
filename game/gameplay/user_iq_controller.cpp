#include "game/gameplay/user_iq_controller.h"

#include "game/progression/data_level_controller.h"
#include "toolkit/rw_utils.h"

using game::progression::DataLevelController;

namespace game::gameplay {

// Indexed by RankFor, so the order must match rankNames and percentsReal.
const std::array<engine::Color, 6> UserIQController::rankColors = {
    engine::Color{54 / 255.0f, 199 / 255.0f, 30 / 255.0f, 1},
    engine::Color{222 / 255.0f, 115 / 255.0f, 0 / 255.0f, 1},
    engine::Color{238 / 255.0f, 192 / 255.0f, 31 / 255.0f, 1},
    engine::Color{42 / 255.0f, 103 / 255.0f, 193 / 255.0f, 1},
    engine::Color{143 / 255.0f, 13 / 255.0f, 142 / 255.0f, 1},
    engine::Color{199 / 255.0f, 30 / 255.0f, 30 / 255.0f, 1},
};

float UserIQController::IQFor(int star, int totalLevel) {
    if (totalLevel <= 0) return 0;
    return static_cast<float>(star) / static_cast<float>(totalLevel * 3) * 100.0f;
}

float UserIQController::IQLevelFor(float iq, int levelCurrent, int totalLevel) {
    // At level 120 of 120 the factor is 360 - 210 = 150, the same as below level 120, so the
    // number does not jump. With 150 levels it is 240, and an IQ of 50 shows 170.
    int factor = levelCurrent < 120 ? 150 : totalLevel * 3 - 210;
    return static_cast<float>(factor) * iq / 100.0f + 50.0f;
}

int UserIQController::RankFor(float iq) {
    float sum = 0;
    for (std::size_t i = 0; i < percentsReal.size(); ++i) {
        sum += percentsReal[i];
        // The running sums are 15, 30, 50, 70, 90 and 100, and a band includes its upper end: 15
        // gives rank 0, 15.5 gives rank 1, 60 gives rank 3.
        if (sum >= iq) return static_cast<int>(i);
    }
    return 0;
}

float UserIQController::ProcessFor(float iq) {
    return RW::Utilities::RWUtils::GetProcess(percentsReal, percentsShow, iq);
}

float UserIQController::IQ() {
    const DataLevelController* catalogue = DataLevelController::Instance();
    return catalogue ? IQFor(catalogue->Star(), catalogue->TotalLevel()) : 0.0f;
}

float UserIQController::IQLevel() {
    const DataLevelController* catalogue = DataLevelController::Instance();
    if (!catalogue) return IQLevelFor(0, 1, 0);
    return IQLevelFor(IQ(), catalogue->LevelCurrent(), catalogue->TotalLevel());
}

std::string UserIQController::IQName() {
    return rankNames[static_cast<std::size_t>(RankFor(IQ()))];
}

engine::Color UserIQController::IQColor() {
    return rankColors[static_cast<std::size_t>(RankFor(IQ()))];
}

float UserIQController::IQProcessCurrent() {
    return ProcessFor(IQ());
}

} // namespace game::gameplay
