// The fair rules judged from a level's report: each breaks on a report made to break it once, a fair
// report breaks none, and while the maps are rebuilt they fail only the levels that name an idea.

#include "tools/levels/verdict.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the fair rules by starting from one report that keeps them all and changing it. Attempts
// and FairReport build that report in memory, so no level is played. The first test applies one
// change per case and compares the full list of broken fair rules, while the kept rules must stay
// unbroken. The second gives the same broken rule to a level with an idea and one without, then
// checks how the scope decides which of them fails, both in the rule list and in the printed
// table. Row picks a single level's line out of that table.
engine::Json Attempts(int wins, int of) {
    engine::Json list = engine::Json::array();
    for (int i = 0; i < of; ++i)
        list.push_back({{"won", i < wins}, {"stars", 3}, {"finished", true}});
    return list;
}

// The table's row of `level`.
std::string Row(const std::string& table, int level) {
    // The space after the number is part of the prefix, so asking for level 3 does not return the
    // row of level 30. An unknown level gives an empty string, in which no mark is ever found.
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(std::to_string(level) + " ", 0) == 0) return line;
    return "";
}

// A two-stroke level that keeps every rule: both strokes matter, both rests and the other order win,
// its one hazard decides it.
engine::Json FairReport() {
    // Several values sit right on their limits: stroke 2 may be cut and still win 2 of 3 seeds,
    // and the short pause wins exactly 4 of 5. Loosening them further would break the empty case
    // below.
    return {{"level", 30},
            {"path", "Levels/Map2/Level30"},
            {"solution", Attempts(20, 20)},
            {"fail", {{"won", false}, {"finished", true}}},
            {"battery", Attempts(0, 31)},
            {"hint", {{"present", true}, {"deviation", 0.0}}},
            {"hazards", {{"ItemMagma", {{"decides", true}}}}},
            {"fairness", {{"broken", engine::Json::array()}, {"slack", 0.5}}},
            {"strokes",
             {{{"stroke", 1}, {"winsWithout", 0}, {"of", levels::kStubSeeds}},
              {{"stroke", 2}, {"winsWithout", 2}, {"of", levels::kStubSeeds}}}},
            {"pauses",
             {{{"frames", 2}, {"attempts", Attempts(levels::kVariantWins, levels::kVariantSeeds)}},
              {{"frames", 60}, {"attempts", Attempts(levels::kVariantSeeds, levels::kVariantSeeds)}}}},
            {"orders",
             {{{"order", "2-1"}, {"attempts", Attempts(levels::kVariantSeeds, levels::kVariantSeeds)}}}}};
}

TEST(FairRules, EachBreaksOnItsOwnReport) {
    struct Case {
        std::function<void(engine::Json&)> change;
        std::string rule;
    };
    // The limits show in the expected texts: a stroke is idle only when all 3 stub seeds win, and
    // a variant needs 4 wins of 5. The pauses of 2 and 60 frames are printed as 0 s and 1 s.
    const Case cases[] = {
        {[](engine::Json&) {}, ""},
        {[](engine::Json& r) { r["fairness"]["broken"].push_back("hive Beehive1 sits under the HUD"); },
         "hive Beehive1 sits under the HUD"},
        {[](engine::Json& r) { r["strokes"][1]["winsWithout"] = levels::kStubSeeds; },
         "stroke 2 does not matter: cut to a stub, the solution still wins 3/3 seeds"},
        {[](engine::Json& r) {
             // One win below the limit, 3 of 5, where the fair report's 4 of 5 still passes.
             r["pauses"][0]["attempts"] = Attempts(levels::kVariantWins - 1, levels::kVariantSeeds);
         },
         "with 0 s between strokes the solution wins 3/5 seeds (needs 4)"},
        {[](engine::Json& r) { r["pauses"][1]["attempts"] = Attempts(0, levels::kVariantSeeds); },
         "with 1 s between strokes the solution wins 0/5 seeds (needs 4)"},
        {[](engine::Json& r) { r["orders"][0]["attempts"] = Attempts(2, levels::kVariantSeeds); },
         "drawn in the order 2-1 the solution wins 2/5 seeds (needs 4)"},
        {[](engine::Json& r) {
             // ItemMagma stays in the report and still decides, so one deciding hazard does not
             // excuse another that decides nothing.
             r["hazards"]["ItemIce"] = {{"decides", false}};
         },
         "ItemIce is in the level but decides nothing"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh report, so changes never add up.
        engine::Json report = FairReport();
        c.change(report);
        // An empty rule must become an empty list, not a list holding one empty string. Comparing
        // whole lists also catches a change that breaks a second rule.
        const std::vector<std::string> expected =
            c.rule.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.rule};
        EXPECT_EQ(levels::BrokenFairRules(report), expected) << c.rule;
        // Fair rules are reported apart from the kept ones, so none of these changes may show up
        // here.
        EXPECT_TRUE(levels::BrokenRules(report).empty()) << "the kept rules hold: " << c.rule;
    }
}

TEST(FairRules, WhileTheMapsAreRebuiltOnlyLevelsThatNameAnIdeaFail) {
    engine::Json old = FairReport();
    // Both reports carry this same broken rule, as the second is copied after the change. They
    // then differ only in level number and idea.
    old["hazards"]["ItemIce"] = {{"decides", false}};
    engine::Json rebuilt = old;
    rebuilt["level"] = 31;
    rebuilt["idea"] = {{"names", {"water"}}, {"role", "teaches"}, {"orderMatters", false}};
    using levels::FairScope;
    // The broken rule is identical in both reports, so the idea alone turns 0 failures into 1
    // under the narrower scope.
    EXPECT_TRUE(levels::FailingRules(old, FairScope::LevelsWithIdeas).empty());
    EXPECT_EQ(levels::FailingRules(rebuilt, FairScope::LevelsWithIdeas).size(), 1u);
    EXPECT_EQ(levels::FailingRules(old, FairScope::Everywhere).size(), 1u);

    std::ostringstream table;
    levels::PrintTable(table, {old, rebuilt}, {.wholeCatalogue = false, .fair = FairScope::LevelsWithIdeas});
    const std::string text = table.str();
    // The same text appears under two marks: "~" for the level whose broken rule does not count
    // yet, "-" for the one that fails.
    EXPECT_NE(text.find("~ ItemIce is in the level but decides nothing"), std::string::npos) << text;
    EXPECT_NE(text.find("- ItemIce is in the level but decides nothing"), std::string::npos) << text;
    EXPECT_NE(text.find(" water+ "), std::string::npos) << "the idea column\n" << text;
    // Level 30 lists its broken rule, yet its row must not be marked as failed.
    EXPECT_EQ(Row(text, 30).find("<-- FAIL"), std::string::npos) << text;
    EXPECT_NE(Row(text, 31).find("<-- FAIL"), std::string::npos) << text;
}

} // namespace
