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
//   ink_levels --export N                  catalogue level N as an exported level file, on stdout
//   ink_levels --file LEVEL.json           judges one exported level with every rule a shipped level keeps
//                                          (not the catalogue-wide ones): the table and the verdict in the
//                                          player's words; exit 0 when it passes, 1 when a rule breaks, 2
//                                          when the file is refused (with the reason)
//
// Each level runs in its own worker process (this binary again), one per hardware thread unless --jobs
// says otherwise, the levels estimated dearest first.

#include "engine/core/resources.h"
#include "game/editor/level_file.h"
#include "game/progression/play_area.h"
#include "tools/levels/attempt.h"
#include "tools/levels/fairness.h"
#include "tools/levels/file_check.h"
#include "tools/levels/format.h"
#include "tools/levels/ideas.h"
#include "tools/levels/judge.h"
#include "tools/levels/level_document.h"
#include "tools/levels/player_verdict.h"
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

int Worker(int level) {
    fs::path scratch = fs::temp_directory_path() / ("ink_levels_" + std::to_string(getpid()));
    fs::create_directories(scratch / "data");
    engine::Json report;
    {
        levels::Session session(scratch / "data");
        report = levels::JudgeLevel(session, level, scratch);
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
    const int attempts = levels::PlannedAttempts(*doc, skins);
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

// One exported level: refused files exit 2, otherwise the table, the player's lines and 0 or 1.
int CheckFile(const std::string& name) {
    std::error_code ec;
    const auto size = fs::file_size(name, ec);
    std::string error, text;
    std::optional<game::editor::LevelFile> file;
    if (ec) {
        error = "cannot be read (" + ec.message() + ")";
    } else if (size > game::editor::kMaxLevelFileBytes) {
        // Refused unread: the reader would refuse it too, after reading it all.
        error = "file: " + std::to_string(size) + " bytes, more than the " +
                std::to_string(game::editor::kMaxLevelFileBytes) + " a level file may hold";
    } else {
        std::ifstream in(name, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path scratch = fs::temp_directory_path() / ("ink_levels_" + std::to_string(getpid()));
    fs::create_directories(scratch / "data");
    engine::Json report;
    {
        levels::Session session(scratch / "data");
        // The prefabs are known only once the session has set the asset roots, so the file is read here.
        if (error.empty()) file = game::editor::ReadLevelFile(text, error);
        if (!file) {
            std::cerr << "ink_levels: " << name << ": refused: " << error << "\n";
            fs::remove_all(scratch, ec);
            return 2;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool terminal = isatty(STDERR_FILENO) == 1;
        report = levels::JudgeFile(session, *file, scratch, [&](const levels::CheckProgress& p) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::cerr << (terminal ? "\r" : "") << "[levels] " << file->name << ": " << p.attemptsDone << "/"
                      << p.attemptsTotal << " attempts, " << p.levelsDone << "/" << p.levelsTotal
                      << " levels checked, " << levels::Format("%.1f", seconds) << " s"
                      << (terminal ? "" : "\n") << std::flush;
        });
        if (terminal) std::cerr << "\n";
    }
    fs::remove_all(scratch, ec);
    levels::PrintTable(std::cout, {report}, {.wholeCatalogue = false, .fair = levels::FairScope::Everywhere});
    const game::editor::Verdict verdict = levels::VerdictOf(report);
    std::cout << "\nverdict on \"" << file->name << "\": " << (verdict.passes ? "passes" : "does not pass")
              << "\n";
    for (const std::string& line : verdict.lines)
        std::cout << "  - " << line << "\n";
    return verdict.passes ? 0 : 1;
}

// Catalogue level `level` as an exported file on stdout.
int ExportLevel(int level) {
    fs::path scratch = fs::temp_directory_path() / ("ink_levels_" + std::to_string(getpid()));
    std::string error, text;
    {
        levels::Session session(scratch / "data");
        if (auto file = levels::ExportShipped(session, level, error))
            text = game::editor::WriteLevelFile(*file);
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    if (text.empty()) {
        std::cerr << "ink_levels: " << error << "\n";
        return 2;
    }
    std::cout << text;
    return 0;
}

int Usage() {
    std::cerr << "usage: ink_levels [--jobs N] [--level N]... [--fair-rules all|ideas]\n"
                 "       ink_levels --worker N\n"
                 "       ink_levels --file LEVEL.json\n"
                 "       ink_levels --export N\n";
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
        if (flag == "--file") {
            if (argc != 3) return Usage();
            return CheckFile(argv[++i]);
        }
        if (flag == "--export") {
            if (argc != 3) return Usage();
            return ExportLevel(std::atoi(argv[++i]));
        }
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
