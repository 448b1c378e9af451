/*
 * Reads which ideas each level teaches, uses or combines, and checks how those ideas are spread
 * over the catalogue. ReadIdeas turns the ideas document into a map by level number, and IdeaJson
 * gives an entry the form that reports carry. The later functions work on reports alone: one
 * formats a table cell, and BrokenIdeaRules goes through the reports in level order to find where
 * ideas arrive, how often they decide and how long the gaps are. HasTip searches a level document
 * for the tutorial that a teaching level needs.
 */
#include "tools/levels/ideas.h"

#include "tools/levels/format.h"
#include "tools/levels/level_document.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

namespace levels {
namespace {

// A name reduced to its letters, lower case, without the "item" the hazard components carry
// ("Black hole" and "ItemBlackHole" both become "blackhole", "FanItem" becomes "fan").
std::string Plain(const std::string& name) {
    std::string out;
    // The cast matters because isalnum is undefined for negative char values. Digits are kept
    // along with letters.
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
    // Runs until no "item" is left, including one formed by an earlier removal; each pass drops
    // four characters, so it ends.
    for (std::size_t at; (at = out.find("item")) != std::string::npos;)
        out.erase(at, 4);
    return out;
}

// Reads the report form, with its "names" array, not the "idea" key of the ideas document.
// Anything malformed gives an empty list.
std::vector<std::string> Names(const engine::Json& idea) {
    std::vector<std::string> names;
    if (!idea.is_object() || !idea.contains("names")) return names;
    for (const auto& n : idea["names"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}

// Whether a level that names `idea` shows it deciding: an idea named after a hazard type needs that
// hazard there and deciding; any other idea decides the level that names it.
bool Decides(const std::string& idea, const engine::Json& report) {
    for (const std::string& type : HazardTypes())
        if (Plain(type) == Plain(idea)) {
            // A hazard missing from the report counts as not deciding.
            const engine::Json hazards = report.value("hazards", engine::Json::object());
            return hazards.contains(type) && hazards[type].value("decides", false);
        }
    return true;
}

std::string List(const std::vector<int>& levels) {
    std::string out;
    for (int level : levels)
        out += (out.empty() ? "" : ", ") + std::to_string(level);
    return out;
}

} // namespace

// "Maps/One/Level3" gives "Maps/One"; a path without a slash gives an empty string.
std::string MapFolderOf(const std::string& levelPath) {
    const std::size_t slash = levelPath.rfind('/');
    return slash == std::string::npos ? "" : levelPath.substr(0, slash);
}

// A missing file and a bad one both give nullopt, but only the bad one sets `error`, so callers
// can tell them apart.
std::optional<std::map<int, Idea>> ReadIdeas(const std::string& mapFolder, std::string& error) {
    const std::string file = ResolveResource(mapFolder + "/Ideas", ".json");
    if (file.empty()) return std::nullopt;
    std::ifstream in(file);
    // Exceptions are turned off, so broken text gives a discarded value, which the next check
    // catches.
    const engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_object()) {
        error = file + ": not an ideas document";
        return std::nullopt;
    }
    std::map<int, Idea> ideas;
    for (const auto& [key, entry] : doc["levels"].items()) {
        char* end = nullptr;
        const long level = std::strtol(key.c_str(), &end, 10);
        // The whole key must be a number from 1 up: "12" is accepted, "7b" stops at the b and is
        // skipped, and an empty key parses as 0 and is skipped too.
        if (!end || *end || level < 1 || !entry.is_object()) continue;
        Idea idea;
        if (entry.contains("idea") && entry["idea"].is_string()) idea.names.push_back(entry["idea"]);
        if (entry.contains("idea") && entry["idea"].is_array())
            for (const auto& n : entry["idea"])
                if (n.is_string()) idea.names.push_back(n);
        idea.role = entry.value("role", "uses");
        idea.orderMatters = entry.value("orderMatters", false);
        // An entry without a usable name is dropped, so each idea in the map has at least one.
        if (!idea.names.empty()) ideas[static_cast<int>(level)] = idea;
    }
    return ideas;
}

engine::Json IdeaJson(const Idea& idea) {
    return {{"names", idea.names}, {"role", idea.role}, {"orderMatters", idea.orderMatters}};
}

// Names are joined by commas and the role becomes a suffix: fan and magnet give "fan,magnet+" when
// taught, "fan,magnet*" when combined and no mark otherwise.
std::string IdeaCell(const engine::Json& report) {
    if (!report.contains("idea")) return "";
    const engine::Json& idea = report["idea"];
    std::string cell;
    for (const std::string& name : Names(idea))
        cell += (cell.empty() ? "" : ",") + name;
    const std::string role = idea.value("role", "uses");
    return cell + (role == "teaches" ? "+" : role == "combines" ? "*" : "");
}

bool HasTip(const engine::Json& levelDocument) {
    bool tip = false;
    // A std::function, because the lambda has to call itself for the children. Once a tip is
    // found, the remaining calls return at once.
    std::function<void(const engine::Json&)> search = [&](const engine::Json& object) {
        if (tip || !object.is_object()) return;
        if (object.contains("components"))
            for (const auto& c : object["components"])
                if (c.value("type", "") == "TutorialLevel" && c.contains("tutorialObjects") &&
                    c["tutorialObjects"].is_array() && !c["tutorialObjects"].empty())
                    tip = true;
        if (object.contains("children"))
            for (const auto& child : object["children"])
                search(child);
    };
    search(levelDocument);
    return tip;
}

// Works in two steps: one pass over the levels records where each idea is named, decides and first
// appears, then the totals and the gaps are judged. The gaps can't be judged earlier, as they need
// the last level's number.
std::vector<std::string> BrokenIdeaRules(const std::vector<engine::Json>& reports) {
    struct Seen {
        std::vector<int> named, deciding;
        int first = 0;
        bool taughtFirst = false;
    };
    std::map<std::string, Seen> ideas;
    std::vector<engine::Json> ordered = reports;
    // Reports may come in any order, but "first appears" below depends on ascending levels. The
    // argument is const, hence the sorted copy.
    std::ranges::sort(ordered, {}, [](const engine::Json& r) { return r.value("level", 0); });
    std::vector<std::string> broken;
    std::set<int> arrivals; // the levels that teach a new idea
    int last = 0;
    for (const engine::Json& r : ordered) {
        const int level = r.value("level", 0);
        // Updated before the idea check, so levels without an idea still lengthen the final run.
        last = std::max(last, level);
        if (!r.contains("idea")) continue;
        const bool teaches = r["idea"].value("role", "") == "teaches";
        bool taughtHere = false;
        for (const std::string& name : Names(r["idea"])) {
            Seen& seen = ideas[name];
            // An empty list means no earlier level named this idea. If level 4 uses fan and level
            // 6 teaches it, fan is recorded as first seen on 4 and untaught, and level 6 is
            // reported for teaching nothing new.
            if (seen.named.empty()) {
                seen.first = level;
                seen.taughtFirst = teaches;
                // One new name among several is enough for the level to count as an arrival.
                taughtHere = taughtHere || teaches;
            }
            seen.named.push_back(level);
            if (Decides(name, r)) seen.deciding.push_back(level);
        }
        if (teaches && !taughtHere) broken.push_back(Format("level %d teaches no new idea", level));
        if (taughtHere) {
            arrivals.insert(level);
            if (!r.value("tip", false))
                broken.push_back(Format("level %d teaches its idea without a tip", level));
        }
    }
    for (const auto& [name, seen] : ideas) {
        if (seen.deciding.size() < kLevelsPerIdea)
            broken.push_back(Format("idea %s decides %d levels (%s; needs %d)", name.c_str(),
                                    static_cast<int>(seen.deciding.size()), List(seen.deciding).c_str(),
                                    kLevelsPerIdea));
        if (!seen.taughtFirst)
            broken.push_back(Format("idea %s first appears on level %d, which does not teach it",
                                    name.c_str(), seen.first));
    }
    // Runs of levels that bring no new idea, from the first paced level to the last level.
    int previous = kFirstIdeaPacedLevel - 1;
    // Arrivals before the paced range are left out; they don't shorten the first run.
    std::vector<int> paced(arrivals.lower_bound(kFirstIdeaPacedLevel), arrivals.end());
    // A made-up arrival just past the end closes the last run, so a tail without new ideas is
    // measured too. If the catalogue ends before the paced range, the list stays empty and nothing
    // is reported.
    if (last >= kFirstIdeaPacedLevel) paced.push_back(last + 1);
    for (int arrival : paced) {
        // If kNewIdeaEvery were 5, arrivals on 10 and 15 would pass with a difference of 5, while
        // 10 and 16 differ by 6 and levels 11-15 would be reported.
        if (arrival - previous > kNewIdeaEvery)
            broken.push_back(Format("levels %d-%d bring no new idea (one must arrive every %d levels)",
                                    previous + 1, arrival - 1, kNewIdeaEvery));
        previous = arrival;
    }
    return broken;
}

} // namespace levels
