// The IQ title's rules: bands, bar fill, shown number and title line.

#include "game/gameplay/user_iq.h"
#include "game/gameplay/user_iq_controller.h"

#include <gtest/gtest.h>

using game::gameplay::UserIQ;
using game::gameplay::UserIQController;

namespace {

TEST(UserIQRules, BandsAndFillAtEveryEdge) {
    struct Case {
        float iq;
        const char* rank;
        float fill;
    };
    // A band includes its upper edge: 15 is still dummy and 15.001 already kiddo. The fill does
    // not jump there, reading 0.40 on both sides within the tolerance.
    const Case cases[] = {
        {0, "dummy", 0.0f},
        {15, "dummy", 0.40f},
        {15.001f, "kiddo", 0.40f},
        {30, "kiddo", 0.59f},
        {30.001f, "casual person", 0.59f},
        {50, "casual person", 0.70f},
        {70, "smart bro", 0.81f},
        {90, "genius", 0.92f},
        {100, "nobel winner", 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserIQController::rankNames[static_cast<std::size_t>(UserIQController::RankFor(c.iq))],
                  c.rank)
            << c.iq;
        EXPECT_NEAR(UserIQController::ProcessFor(c.iq), c.fill, 1e-4f) << c.iq;
    }
}

TEST(UserIQRules, TheShownNumberAndItsFactor) {
    struct Case {
        int star, totalLevel, levelCurrent;
        const char* shown;
        const char* rank;
    };
    // Stars out of three per level give the IQ as a percentage, and the shown number is 50 plus
    // that share of the factor, which is 150 before level 120. So 150 of 300 stars is IQ 50, and
    // 50 + 75 shows 125; 45 of 300 is IQ 15, and 50 + 22.5 gives 72.5.
    const Case cases[] = {
        {0, 100, 1, "50", "dummy"},
        {300, 100, 100, "200", "nobel winner"},
        {150, 100, 50, "125", "casual person"},
        {45, 100, 50, "72", "kiddo"}, // IQ lands just above 15 in single precision; 72.5 rounds to even
        {1, 100, 1, "50", "dummy"},   // 50.5 rounds to even
        {450, 150, 130, "290", "nobel winner"}, // from level 120 on the factor is 150 × 3 − 210 = 240
        {450, 150, 119, "200", "nobel winner"},
    };
    for (const Case& c : cases) {
        float iq = UserIQController::IQFor(c.star, c.totalLevel);
        EXPECT_EQ(UserIQ::NumberText(UserIQController::IQLevelFor(iq, c.levelCurrent, c.totalLevel)), c.shown)
            << c.star << "/" << c.totalLevel * 3 << " at level " << c.levelCurrent;
        EXPECT_EQ(UserIQController::rankNames[static_cast<std::size_t>(UserIQController::RankFor(iq))],
                  c.rank);
    }
    // Pins the rounding that the 45-star row depends on: at exactly 15 the rank would be dummy.
    EXPECT_GT(UserIQController::IQFor(45, 100), 15.0f);
}

TEST(UserIQRules, TheTitleIsInCapitalsWithTheRankInItsColour) {
    EXPECT_EQ(UserIQ::RankText("genius", UserIQController::rankColors[4]),
              "YOU ARE <COLOR=#8F0D8EFF>GENIUS</COLOR>");
    // An empty rank gets no colour tag at all, although a colour is passed.
    EXPECT_EQ(UserIQ::RankText("", UserIQController::rankColors[0]), "YOU ARE ");
}

} // namespace
