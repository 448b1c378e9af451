// The ideas the maps list: read from each map's Ideas.json, and the catalogue's rules on them, each
// broken once by a planted catalogue.

#include "tests/support/asset_root.h"
#include "tools/levels/ideas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks how ideas are read from a map's folder, judged over a catalogue and shown in the level
// table. The reading test plants files on disk, while the catalogue tests work on bare reports
// made by Report. Catalogue joins 60 of these into a set that breaks no rule, and each case
// changes a few entries and looks for the expected sentence. Reports sit in level order, so level
// n is at index n - 1.
TEST(Ideas, AreReadFromTheMapsFolderAndAMissingFileMeansNone) {
    support::AssetRoot root;
    // An idea may be one string or a list, and both are read into names. Level 22 leaves out its
    // role to test the default.
    root.Write("Levels/Planted/Ideas.json", R"({"levels": {
        "21": {"idea": "water", "role": "teaches", "orderMatters": false},
        "40": {"idea": ["water", "wind"], "role": "combines"},
        "22": {"idea": "water", "orderMatters": true}}})");
    root.Write("Levels/Broken/Ideas.json", "{not json");
    std::string error;
    const auto ideas = levels::ReadIdeas(levels::MapFolderOf("Levels/Planted/Level21"), error);
    ASSERT_TRUE(ideas) << error;
    ASSERT_EQ(ideas->size(), 3u);
    EXPECT_EQ(ideas->at(21).role, "teaches");
    EXPECT_EQ(ideas->at(22).role, "uses") << "a level uses its idea unless it says otherwise";
    EXPECT_TRUE(ideas->at(22).orderMatters);
    EXPECT_EQ(ideas->at(40).names, (std::vector<std::string>{"water", "wind"}));

    // Neither this folder nor the malformed one below yields ideas, so only the error text tells a
    // missing file from a bad one.
    EXPECT_FALSE(levels::ReadIdeas("Levels/Nowhere", error));
    EXPECT_TRUE(error.empty()) << "a map without ideas is no error";
    EXPECT_FALSE(levels::ReadIdeas("Levels/Broken", error));
    EXPECT_NE(error.find("not an ideas document"), std::string::npos) << error;
}

// Without names the report has no idea entry at all. A teaching level also gets its tip, so the
// tip rule breaks only where a case removes it.
engine::Json Report(int level, std::vector<std::string> names = {}, const char* role = "uses") {
    engine::Json r{{"level", level}, {"hazards", engine::Json::object()}};
    if (!names.empty()) r["idea"] = {{"names", names}, {"role", role}, {"orderMatters", false}};
    if (std::string(role) == "teaches") r["tip"] = true;
    return r;
}

// Levels 1-60: map 1 teaches "magma" on 7 (the magma decides 7, 9 and 11); from 21 on a new idea
// arrives every five levels, each used on the two levels after it.
std::vector<engine::Json> Catalogue() {
    std::vector<engine::Json> reports;
    for (int level = 1; level <= 60; ++level)
        reports.push_back(Report(level));
    // Call this after a level's report has been set: assigning a new Report resets its hazards to
    // an empty object.
    auto decides = [&](int level, const char* type) {
        reports[level - 1]["hazards"][type] = {{"decides", true}};
    };
    reports[6] = Report(7, {"magma"}, "teaches");
    reports[8] = Report(9, {"magma"});
    reports[10] = Report(11, {"magma"});
    for (int level : {7, 9, 11})
        decides(level, "ItemMagma");
    // Level runs over 21, 26, ... 56 and n over 0 to 7, so idea0 covers 21-23 and idea7 covers
    // 56-58.
    for (int level = 21, n = 0; level <= 56; level += 5, ++n) {
        const std::string idea = "idea" + std::to_string(n);
        reports[level - 1] = Report(level, {idea}, "teaches");
        reports[level] = Report(level + 1, {idea});
        reports[level + 1] = Report(level + 2, {idea});
    }
    return reports;
}

TEST(Ideas, EachRuleBreaksOnItsOwnCatalogue) {
    struct Case {
        std::function<void(std::vector<engine::Json>&)> change;
        std::string rule;
    };
    // The unchanged catalogue has no new idea on levels 8-20, yet it must break nothing: the early
    // gap is not counted. Clearing the magma's decides flag on level 11 drops that level from its
    // idea, though the idea is still listed there, while the planted ideas count without any
    // hazard.
    const Case cases[] = {
        {[](auto&) {}, ""},
        {[](auto& r) { r[22] = Report(23); }, "idea idea0 decides 2 levels (21, 22; needs 3)"},
        {[](auto& r) { r[10]["hazards"]["ItemMagma"]["decides"] = false; },
         "idea magma decides 2 levels (7, 9; needs 3)"},
        {[](auto& r) { r[22] = Report(23, {"idea0"}, "teaches"); }, "level 23 teaches no new idea"},
        {[](auto& r) { r[19] = Report(20, {"idea0"}); },
         "idea idea0 first appears on level 20, which does not teach it"},
        {[](auto& r) {
             // Magma was already taught on level 7, but idea1 is new here. One new idea is enough
             // for a teaching level.
             r[25] = Report(26, {"idea1", "magma"}, "teaches");
         },
         ""},
        {[](auto& r) { r[20]["tip"] = false; }, "level 21 teaches its idea without a tip"},
        {[](auto& r) { r[30] = Report(31, {"idea1"}); },
         "levels 27-35 bring no new idea (one must arrive every 8 levels)"},
        {[](auto& r) {
             // Clearing 51-60 removes idea6 and idea7 altogether. The last new idea is then on 46,
             // leaving 47-60, 14 levels, without one.
             for (int level = 51; level <= 60; ++level)
                 r[level - 1] = Report(level);
         },
         "levels 47-60 bring no new idea (one must arrive every 8 levels)"},
    };
    for (const Case& c : cases) {
        std::vector<engine::Json> reports = Catalogue();
        c.change(reports);
        std::vector<std::string> broken = levels::BrokenIdeaRules(reports);
        if (c.rule.empty()) {
            EXPECT_TRUE(broken.empty()) << broken.front();
        } else {
            // The rule is searched for among the broken ones because a change may break several.
            // When level 31 takes idea1, idea2 also first appears on 32 untaught and keeps only
            // two levels.
            EXPECT_NE(std::find(broken.begin(), broken.end(), c.rule), broken.end())
                << c.rule << "\nbroken: " << (broken.empty() ? "none" : broken.front());
        }
    }
}

// Teaching adds "+", combining adds "*", plain use adds nothing, and several names are joined by
// commas. A report without an idea gives an empty cell.
TEST(Ideas, TheTableCellMarksTeachingAndCombining) {
    EXPECT_EQ(levels::IdeaCell(Report(21, {"water"}, "teaches")), "water+");
    EXPECT_EQ(levels::IdeaCell(Report(22, {"water"})), "water");
    EXPECT_EQ(levels::IdeaCell(Report(40, {"water", "wind"}, "combines")), "water,wind*");
    EXPECT_EQ(levels::IdeaCell(Report(5)), "");
}

TEST(Ideas, ATipIsATutorialPanelShownWhileDrawing) {
    EXPECT_TRUE(levels::HasTip(engine::Json::parse(R"({"children": [{"name": "Tutorial", "components": [
        {"type": "TutorialLevel", "tutorialObjects": [{"$ref": "Tutorial/Panel1"}]}]}]})")));
    // The component alone is not a tip: it must list a tutorial object.
    EXPECT_FALSE(levels::HasTip(engine::Json::parse(
        R"({"children": [{"name": "Tutorial", "components": [{"type": "TutorialLevel"}]}]})")));
}

} // namespace
