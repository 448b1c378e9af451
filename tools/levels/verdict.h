#pragma once
// The rules a shipped level must keep, and the table that shows how each level fares:
//   solvable     the shipped solution wins under at least 19 of twenty seeds, with 3 stars under at least 16
//                (a player who draws it exactly should not lose to the bees' luck);
//   not trivial  the fail script plays to a loss; from level 6 on no battery try wins with 3 stars and
//                at most 15 % of the battery wins at all (levels 1-5 teach and are exempt);
//   hint         the hint path stays within 0.3 units of the solution's first stroke, both ways;
//   hazards      every hazard type decides at least three levels of the catalogue: taking it out
//                changes the result of the fail script, of a battery try or of the solution under the
//                first seed (a loss, or fewer stars: a piece the player uses as a tool decides that way),
//                or of the solution with one of its strokes cut to a stub (the stroke that deals with
//                the piece is needed because of it);
//   skins        the shipped solution also wins with every other dog of the catalogue, under one of
//                the first five seeds each; a skin changes the art, not the puzzle.
// The fair rules, on top (fairness.h and below; the table's "fair/slack" column counts their breaks):
//   layout, ink  banner, HUD, slack and the hint's every stroke (fairness.h);
//   matters      each stroke of the solution (and so of its hint) matters: with it cut to a stub the
//                solution loses under at least one of kStubSeeds seeds;
//   pauses       on multi-stroke levels the solution wins with the finger resting 0 s and 1 s between
//                strokes, each under at least kVariantWins of kVariantSeeds seeds;
//   orders       every other order of the strokes wins the same way, unless the level's idea says the
//                order is the point (Ideas.json `orderMatters`);
//   decides      every hazard type in the level decides it.
// Levels 1-5 teach drawing itself: they are exempt from the battery rules (its naive strokes are what
// they teach), and keep every other rule; the banner and the HUD rules hold everywhere.
// The catalogue's idea rules are in ideas.h.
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
inline constexpr int kVariantSeeds = 5;
inline constexpr int kVariantWins = 4;
inline constexpr int kStubSeeds = 3;
/// The rests between strokes the pauses rule plays, in frames: none (the next press as soon as a finger
/// lands again, 1/30 s after the lift) and a second.
inline constexpr int kPausesBetweenStrokes[] = {2, 60};

/// Which levels the fair rules fail: every level, or while the maps are being rebuilt only the levels
/// with an Ideas.json entry (the others show their fair breaks as notes).
enum class FairScope { Everywhere, LevelsWithIdeas };

/// What the table judges.
struct TableScope {
    bool wholeCatalogue = true; // the catalogue-wide rules are judged only over the whole catalogue
    FairScope fair = FairScope::Everywhere;
};

/// How a list of attempts (the report's outcomes) went.
struct Counts {
    int wins = 0, threeStars = 0, total = 0;
};

/// The wins, 3-star wins and attempts of a report's list of outcomes.
Counts Count(const engine::Json& attempts);

/// The skins besides `worn` that play a level's solution, as catalogue indices: all of them.
std::vector<int> SkinsToPlay(int skinCount, int worn);

/// The one seed a skin plays the solution under (the skins spread over the first kSkinSeeds seeds).
int SkinSeed(int skin);

/// The kept rules a level's worker report breaks (empty: the level passes them).
std::vector<std::string> BrokenRules(const engine::Json& report);

/// The fair rules a level's worker report breaks.
std::vector<std::string> BrokenFairRules(const engine::Json& report);

/// Whether the fair rules fail this level under `scope`.
bool JudgesFairRules(const engine::Json& report, FairScope scope);

/// The rules that fail a level under `scope`: the kept ones and, where judged, the fair ones.
std::vector<std::string> FailingRules(const engine::Json& report, FairScope scope);

/// The catalogue-wide hazard rule over every level's report; the broken rules.
std::vector<std::string> BrokenHazardRules(const std::vector<engine::Json>& reports);

/// Prints the table of every level and the hazard and idea summaries; the catalogue rows are judged only
/// when `reports` cover the whole catalogue, since a few levels cannot show a hazard deciding three.
void PrintTable(std::ostream& out, const std::vector<engine::Json>& reports, const TableScope& scope);

} // namespace levels
