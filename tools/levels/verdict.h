#pragma once
// The rules a shipped level must keep, and the table that shows how each level fares:
//   solvable     the shipped solution wins under at least 19 of twenty seeds, with 3 stars under at least 16
//                (a player who draws it exactly should not lose to the bees' luck);
//   not trivial  the fail script plays to a loss; from level 6 on no battery try wins with 3 stars and
//                at most 15 % of the battery wins at all (levels 1-5 teach and are exempt);
//   hint         the hint path stays within 0.3 units of the solution's first stroke, both ways;
//   hazards      every hazard type decides at least three levels of the catalogue: taking it out
//                changes the result of the fail script or of a battery try;
//   skins        the shipped solution also wins with every other dog of the catalogue, under one of
//                the first five seeds each; a skin changes the art, not the puzzle.
// The fairness rules (fairness.h) are reported in the table's "fair/slack" column and the "~" lines
// under a level; they do not fail it yet.
// The levels are tuned on the dog a new player wears; it plays the twenty seeds of `solvable`.

#include "engine/core/fields.h"

#include <ostream>
#include <string>
#include <vector>

namespace levels {

inline constexpr int kSeeds = 20;
inline constexpr int kSeedsToWin = 19;
inline constexpr int kSeedsWithThreeStars = 16;
inline constexpr int kSkinSeeds = 5;
inline constexpr int kFirstJudgedLevel = 6;
inline constexpr float kBatteryWinShare = 0.15f;
inline constexpr float kHintTolerance = 0.3f;
inline constexpr int kLevelsPerHazard = 3;

/// The skins besides `worn` that play a level's solution, as catalogue indices: all of them.
std::vector<int> SkinsToPlay(int skinCount, int worn);

/// The one seed a skin plays the solution under (the skins spread over the first kSkinSeeds seeds).
int SkinSeed(int skin);

/// The rules a level's worker report breaks (empty: the level passes).
std::vector<std::string> BrokenRules(const engine::Json& report);

/// The catalogue-wide hazard rule over every level's report; the broken rules.
std::vector<std::string> BrokenHazardRules(const std::vector<engine::Json>& reports);

/// Prints the table of every level and the hazard summary; the hazard rows are judged only when `reports`
/// cover the whole catalogue (`wholeCatalogue`), since a few levels cannot show a hazard deciding three.
void PrintTable(std::ostream& out, const std::vector<engine::Json>& reports, bool wholeCatalogue);

} // namespace levels
