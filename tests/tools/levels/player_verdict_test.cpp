// The verdict in the player's words: each broken rule of a report gives its line, a passing report none.

#include "tools/levels/player_verdict.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Json;

// A report that keeps every rule: twenty 3-star wins, a losing fail script, a quiet battery, a hint on
// the stroke, a bomb that decides (a battery of 22 tries lets 3 of them win).
Json Passing() {
    // The strokes entry is left out, and its absence must not produce a line. The two named
    // battery tries and the 20 added below make 22.
    Json r{
        {"level", 6},
        {"solution", Json::array()},
        {"fail", {{"won", false}, {"finished", true}}},
        {"battery", Json::array({{{"name", "flat+7"}, {"won", false}}, {{"name", "dome"}, {"won", false}}})},
        {"skins", Json::array({{{"skin", "pug"}, {"won", true}}})},
        {"hint", {{"present", true}, {"deviation", 0.0}}},
        {"fairness", {{"broken", Json::array()}}},
        {"hazards", {{"Bomb", {{"decides", true}}}}}};
    for (int i = 0; i < 20; ++i) {
        r["solution"].push_back({{"won", true}, {"stars", 3}});
        r["battery"].push_back({{"name", "zigzag"}, {"won", false}});
    }
    return r;
}

TEST(PlayerVerdict, SaysEachBrokenRuleInThePlayersWords) {
    EXPECT_TRUE(levels::PlayerVerdict(Passing()).empty());
    // Each edit breaks one rule while staying inside its neighbours' limits, because the loop
    // below accepts exactly one line.
    const struct {
        std::function<void(Json&)> edit;
        const char* line;
    } cases[] = {
        {[](Json& r) {
             // Three losses exceed the one allowed, but the 17 remaining wins with 3 stars still
             // meet the 16 needed, so the star line stays silent.
             for (int i = 0; i < 3; ++i)
                 r["solution"][i]["won"] = false;
         },
         "your solution lost 3 of 20 tries (it may lose at most 1)"},
        {[](Json& r) {
             // All 20 tries still win, and only the stars drop: 20 - 5 = 15, one below the limit.
             for (int i = 0; i < 5; ++i)
                 r["solution"][i]["stars"] = 2;
         },
         "your solution wins 3 stars on only 15 of 20 tries (needs 16)"},
        {[](Json& r) { r["fail"]["won"] = true; }, "your fail script wins: it must show a way to lose"},
        {[](Json& r) {
             // One win in 22 is within the 3 that the battery allows. The line appears because
             // this simple try wins with 3 stars, and its name is turned into words for the
             // player.
             r["battery"][0] = {{"name", "flat+7"}, {"won", true}, {"stars", 3}};
         },
         "too easy: a flat line over the dog wins with 3 stars"},
        {[](Json& r) { r["hazards"]["Bomb"]["decides"] = false; }, "the bomb never matters"},
        {[](Json& r) { r["hazards"]["ItemBlackHole"]["decides"] = false; }, "the black hole never matters"},
        {[](Json& r) { r["skins"][0]["won"] = false; }, "your solution loses with the pug dog"},
        {[](Json& r) { r["hint"]["present"] = false; }, "the level has no hint showing the first stroke"},
        {[](Json& r) { r["fairness"]["broken"].push_back("a dog stands under the banner"); },
         "unfair: a dog stands under the banner"},
        {[](Json& r) {
             // The stroke won 3 of 3 seeds without its work. The player's line leaves out the seed
             // counts.
             r["strokes"] = Json::array({{{"stroke", 2}, {"winsWithout", 3}, {"of", 3}}});
         },
         "stroke 2 of your solution does not matter: it wins without it"},
        {[](Json& r) {
             // The whole report is replaced, so every other part is gone. Only the error may be
             // told, with no extra lines about a missing hint or solution.
             r = {{"error", "the level does not load"}};
         },
         "the level cannot be played: the level does not load"},
    };
    for (const auto& c : cases) {
        // A fresh report for each case, since the edits change it in place.
        Json r = Passing();
        c.edit(r);
        const auto lines = levels::PlayerVerdict(r);
        // This must stop the test on a wrong count, as the next line reads the first element.
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0], c.line);
    }
}

} // namespace
