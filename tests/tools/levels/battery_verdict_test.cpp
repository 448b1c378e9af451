// The level checker's battery and rules, without playing a level.

#include "tools/levels/battery.h"
#include "tools/levels/level_document.h"
#include "tools/levels/verdict.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using levels::LevelShape;
using levels::MakeBattery;

// Checks the stroke generator and the pass rules of the level checker on data made by hand, so no
// level is ever simulated. The battery tests build a level shape and inspect the strokes generated
// for it. The verdict tests put together JSON reports with Attempts, Solution and Report, change a
// single value where a rule should break, and count or read the messages that come back. The table
// tests print the same kind of report and search the text.
TEST(Battery, EveryTryHoldsTheLevelsStrokeCountInsideTheViewAndWithinTheInk) {
    struct Case {
        int drawCount;
        float ink;
        std::vector<engine::Vec2> dogs;
    } cases[] = {
        {1, 10, {{0, -6.45f}}}, {2, 14, {{-2.5f, -2}, {2.5f, -6}}}, {3, 6, {{3.5f, 5}, {0, 0}, {-3.5f, -7}}}};
    // The third case is the tightest: three strokes have to share 6 units of ink, 2 on average.
    for (const Case& c : cases) {
        LevelShape shape{.dogs = c.dogs, .drawCount = c.drawCount, .ink = c.ink};
        auto battery = MakeBattery(shape);
        EXPECT_GE(battery.size(), 28u);
        EXPECT_LE(battery.size(), 36u);
        for (const auto& t : battery) {
            ASSERT_EQ(static_cast<int>(t.strokes.size()), c.drawCount) << t.name;
            // Ink is summed over the strokes of one try, since the limit belongs to the level and
            // not to a single stroke.
            float total = 0;
            for (const auto& stroke : t.strokes) {
                EXPECT_GE(stroke.size(), 2u) << t.name;
                total += levels::Length(stroke);
                for (engine::Vec2 p : stroke) {
                    // The view is centred on the origin, so the absolute value covers both sides.
                    // The half sizes are the defaults of LevelShape, as the cases do not set them.
                    EXPECT_LE(std::abs(p.x), shape.halfWidth) << t.name;
                    EXPECT_LE(std::abs(p.y), shape.halfHeight) << t.name;
                }
            }
            EXPECT_LE(total, c.ink) << t.name;
        }
    }
}

TEST(Battery, TheSameLevelAlwaysGetsTheSameBattery) {
    LevelShape shape{.dogs = {{1, -3}}, .drawCount = 2, .ink = 12};
    auto a = MakeBattery(shape), b = MakeBattery(shape);
    ASSERT_EQ(a.size(), b.size());
    // Compared index by index, so the order of the tries must repeat as well as their points. A
    // result for a given try can then be reproduced.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].strokes, b[i].strokes) << a[i].name;
}

TEST(Battery, ASplitStrokeKeepsItsOrderAndLeavesGaps) {
    levels::Polyline line;
    // 41 points from x = -4 to x = 4, spaced 0.2 apart.
    for (int i = 0; i <= 40; ++i)
        line.push_back({-4.0f + 0.2f * static_cast<float>(i), 1});
    auto parts = levels::SplitStroke(line, 3);
    ASSERT_EQ(parts.size(), 3u);
    // Parts that shared their cut point would give a difference of 0 here, and parts running
    // backwards a negative one.
    for (std::size_t i = 1; i < parts.size(); ++i)
        EXPECT_GT(parts[i].front().x - parts[i - 1].back().x, 0.15f) << "a gap between strokes";
    EXPECT_EQ(parts.front().front(), line.front());
}

// The wins come first; the first `threeStars` of them get 3 stars and the others 2. Losses carry 3
// stars too, so a rule that counts stars without looking at `won` gives a wrong total. Attempts(1,
// 1, 29) holds 30 entries with 3 stars but a single 3-star win.
engine::Json Attempts(int wins, int threeStars, int losses) {
    engine::Json list = engine::Json::array();
    for (int i = 0; i < wins; ++i)
        list.push_back({{"won", true}, {"stars", i < threeStars ? 3 : 2}});
    for (int i = 0; i < losses; ++i)
        list.push_back({{"won", false}, {"stars", 3}});
    return list;
}

// The worn dog's plays of the solution: `wins` of the seeds won, the first `threeStars` of them with 3 stars.
engine::Json Solution(int wins, int threeStars) {
    // The seeds that are not won become losses, so `wins` must not exceed kSeeds. With 20 seeds,
    // Solution(19, 16) is 16 wins with 3 stars, 3 wins with 2 and one loss.
    return Attempts(wins, threeStars, levels::kSeeds - wins);
}

// A negative `hint` means the level has no hint, while 0 is a hint that matches perfectly. The
// fail script is reported as finished and the hazards are left empty; tests that need something
// else edit the returned report.
engine::Json Report(int level, engine::Json solution, bool failWins, engine::Json battery, float hint) {
    return {{"level", level},
            {"solution", std::move(solution)},
            {"fail", {{"won", failWins}, {"finished", true}}},
            {"battery", std::move(battery)},
            {"hint", {{"present", hint >= 0}, {"deviation", hint}}},
            {"hazards", engine::Json::object()}};
}

// Rows that break a rule expect exactly 1, so a fault must not set off a second rule. Paired with
// the passing rows they pin the limits: 19 of 20 seeds pass and 18 fail, 16 seeds with 3 stars
// pass and 15 fail, 4 of 30 battery wins pass and 5 fail.
TEST(Verdict, EachRuleBreaksOnItsOwn) {
    struct Case {
        const char* what;
        engine::Json report;
        std::size_t broken;
    } cases[] = {
        {"a good level: one seed lost, 3 stars on 16",
         Report(7, Solution(19, 16), false, Attempts(4, 0, 26), 0.1f), 0},
        {"two seeds lose", Report(7, Solution(18, 18), false, Attempts(0, 0, 30), 0.1f), 1},
        {"3 stars on only 15 seeds", Report(7, Solution(20, 15), false, Attempts(0, 0, 30), 0.1f), 1},
        {"the fail script wins", Report(7, Solution(20, 20), true, Attempts(0, 0, 30), 0.1f), 1},
        {"5 of 30 battery wins", Report(7, Solution(20, 20), false, Attempts(5, 0, 25), 0.1f), 1},
        {"one battery 3-star win", Report(7, Solution(20, 20), false, Attempts(1, 1, 29), 0.1f), 1},
        {"a teaching level may lose to the battery",
         Report(3, Solution(20, 20), false, Attempts(30, 30, 0), 0.1f), 0},
        {"the hint strays", Report(7, Solution(20, 20), false, Attempts(0, 0, 30), 0.31f), 1},
        {"no hint", Report(7, Solution(20, 20), false, Attempts(0, 0, 30), -1), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levels::BrokenRules(c.report).size(), c.broken) << c.what;
    engine::Json stuck = Report(7, Solution(20, 20), false, Attempts(0, 0, 30), 0.1f);
    // Set by hand because Report marks the fail script as finished. The script still has not won,
    // so the one broken rule comes from this flag.
    stuck["fail"]["finished"] = false;
    EXPECT_EQ(levels::BrokenRules(stuck).size(), 1u) << "a fail script that never starts play proves nothing";
}

TEST(Verdict, EveryOtherDogMustWinTheSolution) {
    engine::Json r = Report(14, Solution(20, 20), false, Attempts(0, 0, 30), 0.1f);
    r["skins"] = engine::Json::array();
    // With 13 dogs and dog 0 worn, dogs 1 to 12 play, so entry i belongs to dog i + 1.
    for (int skin : levels::SkinsToPlay(13, 0))
        r["skins"].push_back({{"skin", "dog" + std::to_string(skin)},
                              {"seed", levels::SkinSeed(skin)},
                              {"won", true},
                              {"stars", 3}});
    ASSERT_EQ(r["skins"].size(), 12u) << "every dog but the worn one plays";
    EXPECT_TRUE(levels::BrokenRules(r).empty());

    r["skins"][4]["won"] = false; // dog5, seed 1
    // Replaces the whole entry of dog 8. It has no stars but carries an error, which the message
    // appends after a colon.
    r["skins"][7] = {{"skin", "dog8"}, {"seed", 4}, {"won", false}, {"error", "the dog cannot be worn"}};
    auto broken = levels::BrokenRules(r);
    // The size is asserted before the two messages are indexed, so a missing one ends the test
    // instead of reading past the end.
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0], "the solution loses with the dog5 dog (seed 1)");
    EXPECT_EQ(broken[1], "the solution loses with the dog8 dog (seed 4): the dog cannot be worn");

    std::ostringstream table;
    levels::PrintTable(table, {r}, {.wholeCatalogue = true});
    // Two of the twelve dogs lost, which leaves 10.
    EXPECT_NE(table.str().find("10/12"), std::string::npos) << table.str();
    EXPECT_NE(table.str().find("dog5             1, lost 14  <-- FAIL"), std::string::npos) << table.str();
}

TEST(Verdict, TheOtherDogsSpreadOverTheSeeds) {
    std::vector<int> skins = levels::SkinsToPlay(5, 2);
    EXPECT_EQ(skins, (std::vector<int>{0, 1, 3, 4})) << "the worn dog plays the solvable seeds instead";
    // A set keeps distinct seeds only. As each seed lies between 1 and kSkinSeeds, a full set
    // means that no seed goes unused by the 13 dogs.
    std::set<int> seeds;
    for (int skin = 0; skin < 13; ++skin) {
        const int seed = levels::SkinSeed(skin);
        EXPECT_GE(seed, 1);
        EXPECT_LE(seed, levels::kSkinSeeds);
        seeds.insert(seed);
    }
    EXPECT_EQ(seeds.size(), static_cast<std::size_t>(levels::kSkinSeeds));
}

TEST(Verdict, EveryHazardMustDecideThreeLevels) {
    std::vector<engine::Json> reports;
    for (int level = 1; level <= 3; ++level) {
        engine::Json r = Report(level, Solution(20, 20), false, Attempts(0, 0, 30), 0);
        // Every hazard decides all three levels except Bomb, which misses level 3 and so reaches
        // 2, one below the minimum.
        for (const std::string& type : levels::HazardTypes())
            r["hazards"][type] = {{"decides", !(level == 3 && type == "Bomb")}};
        reports.push_back(r);
    }
    auto broken = levels::BrokenHazardRules(reports);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].find("Bomb decides 2"), std::string::npos) << broken[0];
    // Index 2 is level 3, the one level where Bomb did not decide. With it the count reaches 3 and
    // the rule holds.
    reports[2]["hazards"]["Bomb"]["decides"] = true;
    EXPECT_TRUE(levels::BrokenHazardRules(reports).empty());
}

std::size_t Occurrences(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

TEST(Verdict, TheHazardRowsFailOnlyOnTheWholeCatalogue) {
    const std::size_t types = levels::HazardTypes().size();
    struct Case {
        const char* what;
        int levels; // each a good level where every hazard decides
        bool wholeCatalogue;
        // With two levels no hazard can reach three, so on the whole catalogue each hazard type's
        // row is marked once.
        std::size_t fails;
    } cases[] = {
        {"two levels of the whole catalogue", 2, true, types},
        {"three levels of the whole catalogue", 3, true, 0},
        {"two levels asked for on their own", 2, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<engine::Json> reports;
        for (int level = 7; level < 7 + c.levels; ++level) {
            engine::Json r = Report(level, Solution(20, 20), false, Attempts(0, 0, 30), 0.1f);
            for (const std::string& type : levels::HazardTypes())
                r["hazards"][type] = {{"decides", true}};
            reports.push_back(r);
        }
        std::ostringstream table;
        levels::PrintTable(table, reports, {.wholeCatalogue = c.wholeCatalogue});
        // Cuts the table from the hazard heading on, so that failure marks in the rows above are
        // not counted. If the heading were absent, substr would throw and fail the test.
        const std::string hazards = table.str().substr(table.str().find("\nhazard "));
        EXPECT_EQ(Occurrences(hazards, "<-- FAIL"), c.fails) << c.what << "\n" << table.str();
        // Compares two truth values, so the note must appear for a partial run and must be absent
        // for the whole catalogue.
        EXPECT_EQ(hazards.find("judged only on the whole catalogue") != std::string::npos, !c.wholeCatalogue)
            << c.what << "\n"
            << table.str();
    }
}

} // namespace
