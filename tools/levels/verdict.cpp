/*
 * Judges the reports of played levels and prints them as a table. BrokenRules holds the basic
 * rules and BrokenFairRules the fairness ones; JudgesFairRules decides whether the second set can
 * fail a level, and both FailingRules and PrintTable ask it, so the list and the table agree.
 * BrokenHazardRules looks across reports instead of at one. Results travel as JSON attempts that
 * Count reduces to totals, and a report with an "error" key is handled before its other sections
 * are read.
 */
#include "tools/levels/verdict.h"

#include "tools/levels/format.h"
#include "tools/levels/ideas.h"
#include "tools/levels/level_document.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace levels {
// Three-star attempts are counted among the wins only, so threeStars <= wins <= total holds. An
// attempt without a "won" value counts as a loss but still adds to the total.
Counts Count(const engine::Json& attempts) {
    Counts c;
    for (const auto& a : attempts) {
        ++c.total;
        if (a.value("won", false)) {
            ++c.wins;
            if (a.value("stars", 0) >= 3) ++c.threeStars;
        }
    }
    return c;
}

// Lists the skin indices other than the worn one, in rising order: 4 skins with skin 1 worn give
// 0, 2, 3. A worn index outside the range leaves nothing out.
std::vector<int> SkinsToPlay(int skinCount, int worn) {
    std::vector<int> skins;
    for (int skin = 0; skin < skinCount; ++skin)
        if (skin != worn) skins.push_back(skin);
    return skins;
}

// Spreads skins over seeds 1 to kSkinSeeds in turn, so the same skin gets the same seed on each
// run. If kSkinSeeds were 5, skins 0 and 5 would both play seed 1. Expects a skin index of zero or
// more.
int SkinSeed(int skin) {
    return 1 + skin % kSkinSeeds;
}

// An error replaces the other checks, since such a report may have no results to judge. Otherwise
// "solution", "fail", "battery" and "hint" must be present: they are read with [] on a const
// object, which does not supply a missing key. "skins" may be absent and is then skipped.
std::vector<std::string> BrokenRules(const engine::Json& r) {
    std::vector<std::string> broken;
    if (r.contains("error")) return {r["error"].get<std::string>()};
    int level = r.value("level", 0);
    Counts solution = Count(r["solution"]);
    if (solution.wins < kSeedsToWin || solution.threeStars < kSeedsWithThreeStars)
        broken.push_back(Format("solution wins %d/%d seeds, 3 stars on %d (needs %d/%d, %d)", solution.wins,
                                solution.total, solution.threeStars, kSeedsToWin, kSeeds,
                                kSeedsWithThreeStars));
    // The defaults lean towards failing: a fail section with no "won" value counts as a win, and
    // one with no "finished" value counts as never ending.
    if (r["fail"].value("won", true))
        broken.push_back("the fail script wins");
    else if (!r["fail"].value("finished", false))
        broken.push_back("the fail script never reaches a result (a stroke was refused?)");
    Counts battery = Count(r["battery"]);
    // Levels before kFirstJudgedLevel may fall to simple strokes, and a report with no level
    // number reads as level 0. From there on a single three-star win breaks a rule by itself,
    // apart from the limit on the share of wins.
    if (level >= kFirstJudgedLevel) {
        if (battery.threeStars > 0)
            broken.push_back(Format("%d battery tries win with 3 stars", battery.threeStars));
        // Rounded down, so a fractional allowance never grants an extra win: a share of 0.1 over
        // 25 tries gives 2.5 and allows 2.
        int allowed = static_cast<int>(std::floor(kBatteryWinShare * static_cast<float>(battery.total)));
        if (battery.wins > allowed)
            broken.push_back(
                Format("%d/%d battery tries win (at most %d)", battery.wins, battery.total, allowed));
    }
    for (const auto& s : r.value("skins", engine::Json::array()))
        if (!s.value("won", false))
            broken.push_back(Format("the solution loses with the %s dog (seed %d)%s%s",
                                    s.value("skin", "").c_str(), s.value("seed", 0),
                                    s.contains("error") ? ": " : "", s.value("error", "").c_str()));
    // A hint without a measured deviation is read as 99 off, so it is reported unless the
    // tolerance is at least that large.
    if (!r["hint"].value("present", false))
        broken.push_back("no hint");
    else if (r["hint"].value("deviation", 99.0f) > kHintTolerance)
        broken.push_back(
            Format("the hint strays %.2f from the solution", r["hint"].value("deviation", 99.0f)));
    return broken;
}

std::vector<std::string> BrokenFairRules(const engine::Json& r) {
    std::vector<std::string> broken;
    // Returns nothing on an error because BrokenRules already reports it; FailingRules joins both
    // lists and would otherwise repeat it.
    if (r.contains("error")) return broken;
    for (const auto& rule :
         r.value("fairness", engine::Json::object()).value("broken", engine::Json::array()))
        broken.push_back(rule.get<std::string>());
    // A stroke matters if cutting it to a stub costs at least one win: 19 of 20 without it passes,
    // 20 of 20 is reported. With no replays, of is 0 and nothing is judged.
    for (const auto& s : r.value("strokes", engine::Json::array()))
        if (const int of = s.value("of", 0); of > 0 && s.value("winsWithout", 0) >= of)
            broken.push_back(
                Format("stroke %d does not matter: cut to a stub, the solution still wins %d/%d seeds",
                       s.value("stroke", 0), s.value("winsWithout", 0), of));
    // Frames become seconds at 60 to the second, printed without decimals, so 120 frames read as 2
    // s.
    for (const auto& p : r.value("pauses", engine::Json::array()))
        if (Counts c = Count(p["attempts"]); c.wins < kVariantWins)
            broken.push_back(Format("with %.0f s between strokes the solution wins %d/%d seeds (needs %d)",
                                    p.value("frames", 0) / 60.0, c.wins, c.total, kVariantWins));
    for (const auto& o : r.value("orders", engine::Json::array()))
        if (Counts c = Count(o["attempts"]); c.wins < kVariantWins)
            broken.push_back(Format("drawn in the order %s the solution wins %d/%d seeds (needs %d)",
                                    o.value("order", "").c_str(), c.wins, c.total, kVariantWins));
    // The named copy has to outlive the loop, as items() only refers to the object it walks.
    const engine::Json hazards = r.value("hazards", engine::Json::object());
    for (const auto& [type, result] : hazards.items())
        if (!result.value("decides", false))
            broken.push_back(Format("%s is in the level but decides nothing", type.c_str()));
    return broken;
}

// Outside the Everywhere scope, a level is held to the fair rules only if its report carries an
// "idea" key; whatever that key holds is not looked at.
bool JudgesFairRules(const engine::Json& report, FairScope scope) {
    return scope == FairScope::Everywhere || report.contains("idea");
}

std::vector<std::string> FailingRules(const engine::Json& report, FairScope scope) {
    std::vector<std::string> failing = BrokenRules(report);
    if (JudgesFairRules(report, scope))
        for (std::string& rule : BrokenFairRules(report))
            failing.push_back(std::move(rule));
    return failing;
}

// Meant for the reports of the whole catalogue, since on a few levels most counts would fall
// short. A report adds at most one to a type, because its hazards are keyed by type.
std::vector<std::string> BrokenHazardRules(const std::vector<engine::Json>& reports) {
    std::map<std::string, int> deciding;
    // Starting each known type at zero makes a hazard that no level uses show up as broken;
    // counting from the reports alone would miss it.
    for (const std::string& type : HazardTypes())
        deciding[type] = 0;
    for (const auto& r : reports)
        if (r.contains("hazards"))
            for (const auto& [type, result] : r["hazards"].items())
                if (result.value("decides", false)) ++deciding[type];
    std::vector<std::string> broken;
    for (const auto& [type, count] : deciding)
        if (count < kLevelsPerHazard)
            broken.push_back(
                Format("%s decides %d levels (needs %d)", type.c_str(), count, kLevelsPerHazard));
    return broken;
}

// Prints one row per report with its broken rules beneath, then summaries by hazard, idea and
// skin. The cell widths of a row add up to those of the heading, for example 2+1+2+1+2+4 = 12 for
// the solution, so a column has to be changed in both formats together.
void PrintTable(std::ostream& out, const std::vector<engine::Json>& reports, const TableScope& scope) {
    const bool wholeCatalogue = scope.wholeCatalogue;
    out << Format("%-5s %-20s %-9s %-12s %-6s %-5s %-14s %-6s %-11s %-24s %-s\n", "level", "path", "strokes",
                  "solution", "skins", "fail", "battery", "hint", "fair/slack", "idea",
                  "hazards (* decides)");
    for (const auto& r : reports) {
        if (r.contains("error")) {
            out << Format("%-5d %-20s ERROR %s\n", r.value("level", 0), r.value("path", "").c_str(),
                          r["error"].get<std::string>().c_str());
            continue;
        }
        Counts s = Count(r["solution"]), b = Count(r["battery"]);
        Counts k = Count(r.value("skins", engine::Json::array()));
        std::string hazards;
        for (const auto& [type, result] : r["hazards"].items())
            hazards += type + (result.value("decides", false) ? "* " : " ");
        std::vector<std::string> broken = BrokenRules(r);
        // The fair rules: the count of their breaks and the ink slack; they fail the level where judged.
        const std::vector<std::string> unfair = BrokenFairRules(r);
        const bool judged = JudgesFairRules(r, scope.fair);
        // Fair breaks join the failing list only where they are judged, which also sets the FAIL
        // mark on the row. Elsewhere they are printed below with ~ instead of -, as information
        // that does not fail the level.
        if (judged) broken.insert(broken.end(), unfair.begin(), unfair.end());
        const std::string fairCell =
            Format("%s/%.2f", unfair.empty() ? "ok" : std::to_string(unfair.size()).c_str(),
                   r.value("fairness", engine::Json::object()).value("slack", 0.0f));
        out << Format(
            "%-5d %-20s %d/%-7.1f %2d/%-2d 3*%-4d %2d/%-3d %-5s %2d/%d 3*%-6d %-6.2f %-11s %-24s %s%s\n",
            r.value("level", 0), r.value("path", "").c_str(), r.value("drawCount", 0), r.value("ink", 0.0f),
            s.wins, s.total, s.threeStars, k.wins, k.total, r["fail"].value("won", true) ? "WINS" : "loses",
            b.wins, b.total, b.threeStars, r["hint"].value("deviation", 99.0f), fairCell.c_str(),
            IdeaCell(r).c_str(), hazards.c_str(), broken.empty() ? "" : "  <-- FAIL");
        for (const std::string& rule : broken)
            out << "        - " << rule << "\n";
        if (!judged)
            for (const std::string& rule : unfair)
                out << "        ~ " << rule << "\n";
    }
    // Gathered over all reports before printing, because each hazard line lists levels from the
    // whole run.
    std::map<std::string, std::vector<int>> deciding;
    for (const auto& r : reports)
        if (r.contains("hazards"))
            for (const auto& [type, result] : r["hazards"].items())
                if (result.value("decides", false)) deciding[type].push_back(r.value("level", 0));
    out << "\nhazard          levels it decides"
        << (wholeCatalogue ? "" : " (the three-level rule is judged only on the whole catalogue)") << "\n";
    for (const std::string& type : HazardTypes()) {
        std::string list;
        // Indexing the map creates an empty list for a hazard that decided nothing, so its line
        // still appears with a count of 0.
        for (int level : deciding[type])
            list += std::to_string(level) + " ";
        // On a partial run a low count says nothing about the catalogue, so the mark is held back.
        const bool fails = wholeCatalogue && deciding[type].size() < kLevelsPerHazard;
        out << Format("%-15s %2d: %s%s\n", type.c_str(), static_cast<int>(deciding[type].size()),
                      list.c_str(), fails ? " <-- FAIL" : "");
    }
    // Per idea: the levels that name it, the one that teaches it marked with +.
    std::map<std::string, std::string> ideas;
    // Builds each idea's list in report order: taught on level 12 and named again on 15, it reads
    // "12+ 15 ".
    for (const auto& r : reports)
        if (r.contains("idea"))
            for (const auto& name : r["idea"].value("names", engine::Json::array()))
                ideas[name.get<std::string>()] += std::to_string(r.value("level", 0)) +
                                                  (r["idea"].value("role", "") == "teaches" ? "+ " : " ");
    if (!ideas.empty()) {
        out << "\nidea            levels that name it (+ teaches)\n";
        for (const auto& [name, list] : ideas)
            out << Format("%-15s %s\n", name.c_str(), list.c_str());
    }
    // Per skin: the levels its dog played the solution on, and the ones it lost.
    std::map<std::string, std::pair<int, std::string>> skins;
    // The map sorts by name, so this list keeps the order in which skins first appear in the
    // reports and drives the printing.
    std::vector<std::string> order;
    for (const auto& r : reports)
        for (const auto& k : r.value("skins", engine::Json::array())) {
            const std::string name = k.value("skin", "");
            // Has to come before skins[name] below, which inserts the entry and would make the
            // name look already seen.
            if (!skins.contains(name)) order.push_back(name);
            auto& [played, lost] = skins[name];
            ++played;
            if (!k.value("won", false)) lost += std::to_string(r.value("level", 0)) + " ";
        }
    // Leaves the function when no skin was played, so a section added after this one would be
    // skipped too.
    if (order.empty()) return;
    out << "\nskin            levels played, lost\n";
    for (const std::string& name : order) {
        const auto& [played, lost] = skins[name];
        out << Format("%-15s %2d, lost %s%s\n", name.c_str(), played, lost.empty() ? "none" : lost.c_str(),
                      lost.empty() ? "" : " <-- FAIL");
    }
}

} // namespace levels
