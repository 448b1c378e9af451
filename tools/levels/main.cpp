// ink_levels: plays every level of the catalogue headless and checks that it is solvable with every dog,
// not trivial, fair (framed, hinted along every stroke, with ink to spare, won however the finger rests
// or orders its strokes) and that every hazard and idea matters (the rules are in verdict.h, fairness.h
// and ideas.h).
//
//   ink_levels [--jobs N] [--level N]... [--fair-rules all|ideas]
//                                          the table; exit 1 when a rule breaks, 2 on bad flags; with
//                                          `--fair-rules ideas` the fair rules fail only the levels that
//                                          have an Ideas.json entry (the others show them as notes)
//   ink_levels --worker N                  one level's report as a JSON line (what the table is made of)
//
// Each level runs in its own worker process (this binary again), one per hardware thread unless --jobs
// says otherwise, the levels estimated dearest first.

#include "engine/core/resources.h"
#include "game/progression/play_area.h"
#include "tools/levels/attempt.h"
#include "tools/levels/fairness.h"
#include "tools/levels/ideas.h"
#include "tools/levels/level_document.h"
#include "tools/levels/scripts.h"
#include "tools/levels/verdict.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using levels::Outcome;
using levels::Polyline;

engine::Json OutcomeJson(const Outcome& o) {
    return {{"won", o.won}, {"stars", o.stars}, {"finished", o.finished}, {"ink", o.inkUsed}};
}

// The results of the fail script and the battery, in that order (won or lost each).
std::vector<bool> Results(levels::Session& session, int level, const std::string& failScript,
                          const std::vector<levels::Try>& battery, engine::Json* detail) {
    std::vector<bool> results;
    Outcome fail = session.Play(level, failScript, 1);
    results.push_back(fail.won);
    if (detail) (*detail)["fail"] = OutcomeJson(fail);
    for (const levels::Try& t : battery) {
        Outcome o = session.Play(level, levels::ScriptFor(t.strokes), 1);
        results.push_back(o.won);
        if (detail) {
            engine::Json j = OutcomeJson(o);
            j["name"] = t.name;
            (*detail)["battery"].push_back(j);
        }
    }
    return results;
}

// The fairness rules over the level's layout, its deciding hazards and the solution paused before each lift.
engine::Json Fairness(levels::Session& session, int level, const levels::LevelDocument& doc,
                      const levels::LevelFacts& facts, const std::string& solution,
                      const std::string& solutionFile, const engine::Json& report) {
    levels::FairnessInput in;
    in.doc = &doc;
    in.halfHeight = facts.shape.halfHeight;
    in.bannerFraction = game::progression::BannerFraction();
    for (const auto& [type, result] : report["hazards"].items())
        if (result.value("decides", false)) in.deciding.insert(type);
    in.solution = levels::Strokes(solutionFile);
    in.ink = facts.shape.ink;
    for (const auto& c : doc.Json().value("components", engine::Json::array()))
        if (c.value("type", "") == "LevelController" && c.contains("data"))
            in.star3 = c["data"].value("star3", 0);
    const Outcome paused =
        session.Play(level, levels::PausedBeforeLift(solution, levels::kPauseBeforeLiftFrames), 1);
    in.pausedWon = paused.won;
    in.pausedInk = paused.inkUsed;
    return levels::Fairness(in);
}

// The solution under the first `seeds` seeds.
engine::Json Attempts(levels::Session& session, int level, const std::string& script, int seeds) {
    engine::Json attempts = engine::Json::array();
    for (int seed = 1; seed <= seeds; ++seed)
        attempts.push_back(OutcomeJson(session.Play(level, script, static_cast<std::uint64_t>(seed))));
    return attempts;
}

// The solution as other fingers draw it: each stroke cut to a stub, the rests between strokes, the other
// stroke orders (unless the order is what the level teaches). A single stroke has no rest, order or
// partner; the fail script stands for its stub.
void Variants(levels::Session& session, int level, const std::string& solution, bool orderMatters,
              engine::Json& report) {
    const int strokes = static_cast<int>(levels::ParseStrokes(solution).size());
    report["strokes"] = engine::Json::array();
    report["pauses"] = engine::Json::array();
    report["orders"] = engine::Json::array();
    if (strokes < 2) return;
    for (int i = 0; i < strokes; ++i) {
        // A stroke matters once its stub loses: the seeds after that loss cannot change it.
        const std::string stub = levels::WithStub(solution, i);
        int wins = 0, played = 0;
        while (played < levels::kStubSeeds && wins == played)
            wins += session.Play(level, stub, static_cast<std::uint64_t>(++played)).won ? 1 : 0;
        report["strokes"].push_back({{"stroke", i + 1}, {"winsWithout", wins}, {"of", played}});
    }
    for (int frames : levels::kPausesBetweenStrokes)
        report["pauses"].push_back(
            {{"frames", frames},
             {"attempts", Attempts(session, level, levels::PausedBetweenStrokes(solution, frames),
                                   levels::kVariantSeeds)}});
    if (orderMatters) return;
    for (const std::vector<int>& order : levels::OtherOrders(strokes)) {
        std::string name;
        for (int i : order)
            name += (name.empty() ? "" : "-") + std::to_string(i + 1);
        report["orders"].push_back({{"order", name},
                                    {"attempts", Attempts(session, level, levels::Reordered(solution, order),
                                                          levels::kVariantSeeds)}});
    }
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Worker(int level) {
    fs::path scratch = fs::temp_directory_path() / ("ink_levels_" + std::to_string(getpid()));
    fs::create_directories(scratch / "data");
    engine::Json report{{"level", level}};
    {
        levels::Session session(scratch / "data");
        std::vector<std::string> paths = session.Catalogue();
        const levels::SkinList skins = session.Skins();
        auto facts =
            level >= 1 && level <= static_cast<int>(paths.size()) ? session.Facts(level) : std::nullopt;
        std::string error;
        auto doc = facts ? levels::LevelDocument::Load(paths[static_cast<std::size_t>(level - 1)], error)
                         : std::nullopt;
        if (!facts || !doc) {
            report["error"] = facts ? error : "the level does not load";
        } else if (skins.names.empty()) {
            report["error"] = "the dog skin catalogue cannot be read"; // no level can be judged without it
        } else {
            const std::string path = paths[static_cast<std::size_t>(level - 1)];
            report["path"] = path;
            report["drawCount"] = facts->shape.drawCount;
            report["ink"] = facts->shape.ink;
            std::string solutionFile = levels::ResolveResource(path, ".solution.jsonl");
            std::string failFile = levels::ResolveResource(path, ".fail.jsonl");
            std::string solution = ReadText(solutionFile), fail = ReadText(failFile);
            std::string ideasError;
            const auto ideas = levels::ReadIdeas(levels::MapFolderOf(path), ideasError);
            std::optional<levels::Idea> idea;
            if (ideas)
                if (auto entry = ideas->find(level); entry != ideas->end()) idea = entry->second;
            if (idea) report["idea"] = levels::IdeaJson(*idea);
            report["tip"] = levels::HasTip(doc->Json());
            report["solution"] = Attempts(session, level, solution, levels::kSeeds);
            Variants(session, level, solution, idea && idea->orderMatters, report);
            std::vector<levels::Try> battery = levels::MakeBattery(facts->shape);
            report["battery"] = engine::Json::array();
            std::vector<bool> base = Results(session, level, fail, battery, &report);
            if (failFile.empty()) report["fail"]["won"] = true;

            auto hint = doc->HintPath();
            auto first = levels::FirstStroke(solutionFile);
            report["hint"] = {{"present", hint.has_value() && first.has_value()},
                              {"deviation", hint && first ? levels::Deviation(*hint, *first) : 99.0f}};

            // Each hazard type: the same tries, and the solution under the first seed, with that type taken
            // out of the level.
            report["hazards"] = engine::Json::object();
            std::vector<std::string> roots = engine::Resources::Roots();
            for (const std::string& type : doc->Hazards()) {
                fs::path overlay = scratch / ("without_" + type);
                fs::create_directories((overlay / path).parent_path());
                std::ofstream(overlay / (path + ".json")) << doc->Without(type).dump(1);
                std::vector<std::string> patched{overlay.string()};
                patched.insert(patched.end(), roots.begin(), roots.end());
                engine::Resources::SetRoots(patched);
                engine::Resources::ClearCache();
                std::vector<bool> without = Results(session, level, fail, battery, nullptr);
                const Outcome solved = session.Play(level, solution, 1);
                // The solution short of one stroke, under the seed its stub was first played with: the
                // stroke that deals with this piece is needed because of it.
                std::vector<bool> stubbed;
                for (int i = 0; i < static_cast<int>(report["strokes"].size()); ++i)
                    stubbed.push_back(session.Play(level, levels::WithStub(solution, i), 1).won);
                engine::Resources::SetRoots(roots);
                engine::Resources::ClearCache();
                engine::Json decided = engine::Json::array();
                // A piece the player uses as a tool decides through the solution: without it, the solution
                // loses or earns fewer stars.
                const engine::Json& seed1 = report["solution"][0];
                if (solved.won != seed1.value("won", false) ||
                    (solved.won && solved.stars < seed1.value("stars", 0)))
                    decided.push_back("solution");
                for (std::size_t i = 0; i < stubbed.size(); ++i)
                    if (stubbed[i] != (report["strokes"][i].value("winsWithout", 0) > 0))
                        decided.push_back("solution without stroke " + std::to_string(i + 1));
                for (std::size_t i = 0; i < base.size() && i < without.size(); ++i)
                    if (base[i] != without[i])
                        decided.push_back(i == 0 ? std::string("fail") : battery[i - 1].name);
                report["hazards"][type] = {{"decides", !decided.empty()}, {"by", decided}};
            }

            report["fairness"] = Fairness(session, level, *doc, *facts, solution, solutionFile, report);

            // The shipped solution with other dogs: a skin is art, the puzzle stays the same.
            report["skins"] = engine::Json::array();
            for (int skin : levels::SkinsToPlay(static_cast<int>(skins.names.size()), skins.worn)) {
                const std::string& name = skins.names[static_cast<std::size_t>(skin)];
                const int seed = levels::SkinSeed(skin);
                engine::Json entry{{"skin", name}, {"seed", seed}};
                if (!session.Wear(skin)) {
                    entry.update({{"won", false}, {"error", "the dog cannot be worn"}});
                } else {
                    Outcome o = session.Play(level, solution, static_cast<std::uint64_t>(seed));
                    entry.update(OutcomeJson(o));
                }
                report["skins"].push_back(entry);
            }
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::cout << report.dump() << std::endl;
    return 0;
}

// Runs one worker process and reads its report line.
engine::Json RunWorker(const std::string& self, int level) {
    std::string command = "'" + self + "' --worker " + std::to_string(level) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {{"level", level}, {"error", "cannot start a worker"}};
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    int status = pclose(pipe);
    engine::Json report = engine::Json::parse(output, nullptr, false);
    if (report.is_discarded() || !report.is_object())
        return {{"level", level},
                {"error", "the worker ended without a report (status " + std::to_string(status) + ")"}};
    return report;
}

// Progress into a log file comes as whole lines this often (and once at the end).
constexpr int kProgressEvery = 10;

// The bees a level's hives release, from their spawn lists wherever they sit in the document.
int BeesIn(const engine::Json& node) {
    int bees = 0;
    if (node.is_object()) {
        if (auto list = node.find("listStepBeeSpawn"); list != node.end() && list->is_array())
            for (const engine::Json& step : *list)
                if (step.is_object() && step.contains("count") && step["count"].is_number_integer())
                    bees += std::max(0, step["count"].get<int>());
        for (const auto& [key, value] : node.items())
            if (key != "listStepBeeSpawn") bees += BeesIn(value);
    } else if (node.is_array()) {
        for (const engine::Json& value : node)
            bees += BeesIn(value);
    }
    return bees;
}

// A number of the level controller's data ("time", "drawCount"), or `fallback` when the document does
// not say.
float ControllerData(const engine::Json& doc, const char* key, float fallback) {
    if (doc.contains("components") && doc["components"].is_array())
        for (const engine::Json& c : doc["components"])
            if (c.is_object() && c.value("type", "") == "LevelController" && c.contains("data") &&
                c["data"].is_object() && c["data"].contains(key) && c["data"][key].is_number())
                return c["data"][key].get<float>();
    return fallback;
}

// What checking a level costs, in seconds of play: its worker plays the solution under every seed, with
// every skin and as other fingers draw it, and the fail script and the battery once, then once more
// without each hazard type; each attempt lasts about the countdown, and each bee in flight makes every
// frame of it dearer. Only the order matters: the dearest levels start first, so no worker is left alone
// with one at the end.
double EstimatedCost(const std::string& path, int skins) {
    std::string error;
    const auto doc = levels::LevelDocument::Load(path, error);
    if (!doc) return 0;
    constexpr int kBatteryTries = 33;
    const int strokes = static_cast<int>(ControllerData(doc->Json(), "drawCount", 1));
    int orders = 1;
    for (int n = 2; n <= strokes; ++n)
        orders *= n;
    const int variants =
        strokes < 2 ? 0 : strokes * levels::kStubSeeds + (2 + orders - 1) * levels::kVariantSeeds;
    const int hazards = static_cast<int>(doc->Hazards().size());
    const int attempts = levels::kSeeds + skins + variants + (1 + kBatteryTries) * (1 + hazards) +
                         hazards * (1 + (strokes < 2 ? 0 : strokes));
    return attempts * (ControllerData(doc->Json(), "time", 10) + 2.0) * (1.0 + BeesIn(doc->Json()) / 25.0);
}

// The maps whose ideas cannot be read: a map without Ideas.json teaches no idea.
std::vector<std::string> IdeaNotes(const std::vector<std::string>& paths) {
    std::vector<std::string> notes, folders;
    for (const std::string& path : paths)
        if (const std::string folder = levels::MapFolderOf(path);
            std::ranges::find(folders, folder) == folders.end())
            folders.push_back(folder);
    for (const std::string& folder : folders) {
        std::string error;
        if (!levels::ReadIdeas(folder, error))
            notes.push_back(error.empty() ? folder + " has no Ideas.json: its levels name no idea" : error);
    }
    return notes;
}

int Coordinator(int jobs, std::vector<int> only, levels::FairScope fair) {
    std::vector<std::string> paths;
    std::vector<double> costs;
    {
        fs::path scratch = fs::temp_directory_path() / ("ink_levels_" + std::to_string(getpid()));
        levels::Session session(scratch);
        paths = session.Catalogue();
        const int skins = static_cast<int>(session.Skins().names.size());
        for (const std::string& path : paths)
            costs.push_back(EstimatedCost(path, skins));
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
    if (paths.empty()) {
        std::cerr << "ink_levels: the level catalogue is empty or cannot be read\n";
        return 1;
    }
    if (only.empty())
        for (int level = 1; level <= static_cast<int>(paths.size()); ++level)
            only.push_back(level);
    const int total = static_cast<int>(only.size()), catalogued = static_cast<int>(paths.size());
    const bool wholeCatalogue =
        std::ranges::count_if(only, [&](int level) { return level <= catalogued; }) == catalogued;
    // A terminal shows one line that counts up; a log file gets whole lines, and fewer of them.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<engine::Json> reports(only.size());
    // Dearest first; the table still lists the levels in the order asked for.
    std::vector<std::size_t> order(only.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto cost = [&](std::size_t i) {
        const int level = only[i];
        return level >= 1 && level <= catalogued ? costs[static_cast<std::size_t>(level - 1)] : 0.0;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cost(a) > cost(b); });
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::mutex progress;
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int j = 0; j < jobs; ++j)
        pool.emplace_back([&] {
            for (std::size_t k; (k = next++) < order.size();) {
                const std::size_t i = order[k];
                reports[i] = RunWorker(self, only[i]);
                std::lock_guard lock(progress);
                const int checked = ++done;
                if (terminal || checked % kProgressEvery == 0 || checked == total)
                    std::cerr << (terminal ? "\r" : "") << "[levels] " << checked << "/" << total
                              << " levels checked" << (terminal ? "" : "\n") << std::flush;
            }
        });
    for (auto& t : pool)
        t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (terminal) std::cerr << "\n";
    levels::PrintTable(std::cout, reports, {.wholeCatalogue = wholeCatalogue, .fair = fair});
    int broken = 0;
    for (const auto& r : reports)
        broken += levels::FailingRules(r, fair).empty() ? 0 : 1;
    std::vector<std::string> catalogueRules =
        wholeCatalogue ? levels::BrokenHazardRules(reports) : std::vector<std::string>{};
    // The idea rules are fair rules: while the maps are rebuilt (`--fair-rules ideas`) they are notes.
    const std::vector<std::string> ideaRules =
        wholeCatalogue ? levels::BrokenIdeaRules(reports) : std::vector<std::string>{};
    const bool ideasJudged = fair == levels::FairScope::Everywhere;
    if (ideasJudged) catalogueRules.insert(catalogueRules.end(), ideaRules.begin(), ideaRules.end());
    for (const std::string& rule : catalogueRules)
        std::cout << "catalogue: " << rule << "\n";
    if (!ideasJudged)
        for (const std::string& rule : ideaRules)
            std::cout << "catalogue ~ " << rule << "\n";
    for (const std::string& note : IdeaNotes(paths))
        std::cout << "note: " << note << "\n";
    std::printf("\n%zu levels, %d failing, %zu catalogue rules broken, %.1f s with %d workers\n", only.size(),
                broken, catalogueRules.size(), seconds, jobs);
    return broken == 0 && catalogueRules.empty() ? 0 : 1;
}

int Usage() {
    std::cerr << "usage: ink_levels [--jobs N] [--level N]... [--fair-rules all|ideas]\n"
                 "       ink_levels --worker N\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int jobs = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
    std::vector<int> only;
    levels::FairScope fair = levels::FairScope::Everywhere;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return Usage();
        if (flag == "--fair-rules") {
            const std::string scope = argv[++i];
            if (scope != "all" && scope != "ideas") return Usage();
            fair = scope == "all" ? levels::FairScope::Everywhere : levels::FairScope::LevelsWithIdeas;
            continue;
        }
        char* end = nullptr;
        long value = std::strtol(argv[++i], &end, 10);
        if (!end || *end || value < 1) return Usage();
        if (flag == "--worker") return Worker(static_cast<int>(value));
        const int number = static_cast<int>(value);
        if (flag == "--jobs") {
            jobs = number;
        } else if (flag == "--level") {
            // A level asked for twice is checked once, so it cannot count twice for a hazard.
            if (std::ranges::find(only, number) == only.end()) only.push_back(number);
        } else {
            return Usage();
        }
    }
    return Coordinator(jobs, only, fair);
}
