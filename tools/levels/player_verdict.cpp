/*
 * Turns a level's JSON report into sentences for the player who made the level. PlayerVerdict
 * walks the report section by section and adds a line where a rule is broken, so the lines come
 * out in the order of the checks. It tallies attempts with Count and compares them with the same
 * constants as BrokenRules and BrokenFairRules, so changing a threshold moves both verdicts. The
 * two word helpers translate battery and hazard names and keep no state that changes between
 * calls.
 */
#include "tools/levels/player_verdict.h"

#include "tools/levels/format.h"
#include "tools/levels/verdict.h"

#include <cctype>
#include <cmath>
#include <utility>

namespace levels {

std::string TryInWords(const std::string& name) {
    // The battery's names are a family and a size or place; the family is what a player recognises.
    static const std::pair<const char*, const char*> kFamilies[] = {
        {"flat-mid", "a flat line across the middle"},
        {"flat+", "a flat line over the dog"},
        {"short+", "a short line over the dog"},
        {"slant", "a slanted line over the dog"},
        {"wall-left", "a wall left of the dog"},
        {"wall-right", "a wall right of the dog"},
        {"hook", "a lid with a wall at one end"},
        {"cap-high", "a cap high over the dog"},
        {"cap", "a small cap over a dog"},
        {"box", "a box around a dog"},
        {"dome-wide", "a wide arch over the dog"},
        {"dome", "an arch over the dog"},
        {"zigzag", "a zigzag"},
        {"wave", "a wave"},
        {"ring", "a ring around the dog"},
        {"spiral", "a spiral"},
        {"scrawl", "a scrawl"},
    };
    // The first matching prefix wins, so a longer family has to stand before a shorter one it
    // begins with: with "cap" listed ahead of "cap-high", "cap-high3" would come out as a small
    // cap.
    for (const auto& [prefix, words] : kFamilies)
        if (name.starts_with(prefix)) return words;
    return "the stroke \"" + name + "\"";
}

std::string HazardInWords(const std::string& type) {
    // The size check keeps a type called just "Item" from shrinking to an empty name; it reads
    // "the item".
    std::string name = type.starts_with("Item") && type.size() > 4 ? type.substr(4) : type;
    std::string words = "the";
    for (std::size_t i = 0; i < name.size(); ++i) {
        // isupper and tolower are undefined for negative values, which a plain char can hold for
        // non-ASCII bytes.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (i == 0 || std::isupper(c)) words += ' ';
        words += static_cast<char>(std::tolower(c));
    }
    return words;
}

std::vector<std::string> PlayerVerdict(const engine::Json& r) {
    // Looped over when a section is absent. As a const lvalue of the same type as r["skins"], it
    // lets the conditionals below yield a reference instead of copying the section.
    static const engine::Json kNone = engine::Json::array();
    if (r.contains("error")) return {"the level cannot be played: " + r["error"].get<std::string>()};
    std::vector<std::string> lines;
    const Counts solution = Count(r.value("solution", engine::Json::array()));
    // Too many losses hide the three-star line, so at most one of the two is reported.
    if (solution.wins < kSeedsToWin)
        lines.push_back(Format("your solution lost %d of %d tries (it may lose at most %d)",
                               solution.total - solution.wins, solution.total, kSeeds - kSeedsToWin));
    else if (solution.threeStars < kSeedsWithThreeStars)
        lines.push_back(Format("your solution wins 3 stars on only %d of %d tries (needs %d)",
                               solution.threeStars, solution.total, kSeedsWithThreeStars));
    const engine::Json fail = r.value("fail", engine::Json::object());
    // A missing result reads as won, so a report without a fail section is flagged rather than
    // passed.
    if (fail.value("won", true))
        lines.push_back("your fail script wins: it must show a way to lose");
    else if (!fail.value("finished", false))
        lines.push_back("your fail script never ends: a stroke of it was refused");
    const engine::Json battery = r.value("battery", engine::Json::array());
    int wins = 0, shown = 0;
    for (const auto& t : battery) {
        if (!t.value("won", false)) continue;
        ++wins;
        // The star test runs first, so a win with fewer stars does not use up one of the three
        // places; wins still counts it for the share below.
        if (t.value("stars", 0) >= 3 && shown++ < 3)
            lines.push_back("too easy: " + TryInWords(t.value("name", "")) + " wins with 3 stars");
    }
    // Rounded down: a share of 0.1 would allow 2 wins in 25 tries. BrokenRules skips early levels
    // here; this check applies to any level.
    const int allowed = static_cast<int>(std::floor(kBatteryWinShare * static_cast<float>(battery.size())));
    if (wins > allowed)
        lines.push_back(
            Format("too easy: %d of %zu simple strokes win (at most %d may)", wins, battery.size(), allowed));
    std::vector<std::string> lost;
    for (const auto& s : r.contains("skins") ? r["skins"] : kNone)
        if (!s.value("won", false)) lost.push_back(s.value("skin", std::string()));
    if (!lost.empty()) {
        std::string names;
        // Names at most three skins: two give "a and b", three give "a, b and c", five give "a, b,
        // c and 2 more".
        for (std::size_t i = 0; i < lost.size() && i < 3; ++i)
            names += (i == 0 ? "" : i + 1 == lost.size() ? " and " : ", ") + lost[i];
        if (lost.size() > 3) names += Format(" and %zu more", lost.size() - 3);
        lines.push_back("your solution loses with the " + names + (lost.size() == 1 ? " dog" : " dogs"));
    }
    const engine::Json hint = r.value("hint", engine::Json::object());
    if (!hint.value("present", false))
        lines.push_back("the level has no hint showing the first stroke");
    else if (hint.value("deviation", 99.0f) > kHintTolerance)
        lines.push_back(Format("the hint strays %.2f from your first stroke (at most %.1f)",
                               hint.value("deviation", 99.0f), kHintTolerance));
    const engine::Json fairness = r.value("fairness", engine::Json::object());
    const engine::Json unfair = fairness.value("broken", engine::Json::array());
    for (const auto& rule : unfair)
        lines.push_back("unfair: " + rule.get<std::string>());
    // Without the of > 0 test a stroke with no replays would satisfy 0 >= 0 and be called useless.
    for (const auto& s : r.contains("strokes") ? r["strokes"] : kNone)
        if (const int of = s.value("of", 0); of > 0 && s.value("winsWithout", 0) >= of)
            lines.push_back(Format("stroke %d of your solution does not matter: it wins without it",
                                   s.value("stroke", 0)));
    for (const auto& p : r.contains("pauses") ? r["pauses"] : kNone)
        if (const Counts c = Count(p["attempts"]); c.wins < kVariantWins)
            lines.push_back(Format("with %.0f s between strokes your solution lost %d of %d tries",
                                   p.value("frames", 0) / 60.0, c.total - c.wins, c.total));
    for (const auto& o : r.contains("orders") ? r["orders"] : kNone)
        if (const Counts c = Count(o["attempts"]); c.wins < kVariantWins)
            lines.push_back(Format("drawn in the order %s your solution lost %d of %d tries",
                                   o.value("order", "").c_str(), c.total - c.wins, c.total));
    // Kept in a named variable because items() refers to the object it is called on, and a
    // temporary could be gone before the loop runs.
    const engine::Json hazards = r.value("hazards", engine::Json::object());
    for (const auto& [type, result] : hazards.items())
        if (!result.value("decides", false)) lines.push_back(HazardInWords(type) + " never matters");
    return lines;
}

} // namespace levels
