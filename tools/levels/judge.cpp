#include "tools/levels/judge.h"

#include "engine/core/resources.h"
#include "game/progression/play_area.h"
#include "tools/levels/fairness.h"
#include "tools/levels/ideas.h"
#include "tools/levels/level_document.h"
#include "tools/levels/scripts.h"
#include "tools/levels/verdict.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace levels {
namespace {

namespace fs = std::filesystem;

engine::Json OutcomeJson(const Outcome& o) {
    return {{"won", o.won}, {"stars", o.stars}, {"finished", o.finished}, {"ink", o.inkUsed}};
}

// The results of the fail script and the battery, in that order (won or lost each).
std::vector<bool> Results(Session& session, int level, const std::string& failScript,
                          const std::vector<Try>& battery, engine::Json* detail) {
    std::vector<bool> results;
    Outcome fail = session.Play(level, failScript, 1);
    results.push_back(fail.won);
    if (detail) (*detail)["fail"] = OutcomeJson(fail);
    for (const Try& t : battery) {
        Outcome o = session.Play(level, ScriptFor(t.strokes), 1);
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
engine::Json Fairness(Session& session, int level, const LevelDocument& doc, const LevelFacts& facts,
                      const std::string& solution, const std::string& solutionFile,
                      const engine::Json& report) {
    FairnessInput in;
    in.doc = &doc;
    in.halfHeight = facts.shape.halfHeight;
    in.bannerFraction = game::progression::BannerFraction();
    for (const auto& [type, result] : report["hazards"].items())
        if (result.value("decides", false)) in.deciding.insert(type);
    in.solution = Strokes(solutionFile);
    in.ink = facts.shape.ink;
    for (const auto& c : doc.Json().value("components", engine::Json::array()))
        if (c.value("type", "") == "LevelController" && c.contains("data"))
            in.star3 = c["data"].value("star3", 0);
    const Outcome paused = session.Play(level, PausedBeforeLift(solution, kPauseBeforeLiftFrames), 1);
    in.pausedWon = paused.won;
    in.pausedInk = paused.inkUsed;
    return Fairness(in);
}

// The solution under the first `seeds` seeds.
engine::Json Attempts(Session& session, int level, const std::string& script, int seeds) {
    engine::Json attempts = engine::Json::array();
    for (int seed = 1; seed <= seeds; ++seed)
        attempts.push_back(OutcomeJson(session.Play(level, script, static_cast<std::uint64_t>(seed))));
    return attempts;
}

// The solution as other fingers draw it: each stroke cut to a stub, the rests between strokes, the other
// stroke orders (unless the order is what the level teaches). A single stroke has no rest, order or
// partner; the fail script stands for its stub.
void Variants(Session& session, int level, const std::string& solution, bool orderMatters,
              engine::Json& report) {
    const int strokes = static_cast<int>(ParseStrokes(solution).size());
    report["strokes"] = engine::Json::array();
    report["pauses"] = engine::Json::array();
    report["orders"] = engine::Json::array();
    if (strokes < 2) return;
    for (int i = 0; i < strokes; ++i) {
        // A stroke matters once its stub loses: the seeds after that loss cannot change it.
        const std::string stub = WithStub(solution, i);
        int wins = 0, played = 0;
        while (played < kStubSeeds && wins == played)
            wins += session.Play(level, stub, static_cast<std::uint64_t>(++played)).won ? 1 : 0;
        report["strokes"].push_back({{"stroke", i + 1}, {"winsWithout", wins}, {"of", played}});
    }
    for (int frames : kPausesBetweenStrokes)
        report["pauses"].push_back(
            {{"frames", frames},
             {"attempts", Attempts(session, level, PausedBetweenStrokes(solution, frames), kVariantSeeds)}});
    if (orderMatters) return;
    for (const std::vector<int>& order : OtherOrders(strokes)) {
        std::string name;
        for (int i : order)
            name += (name.empty() ? "" : "-") + std::to_string(i + 1);
        report["orders"].push_back(
            {{"order", name},
             {"attempts", Attempts(session, level, Reordered(solution, order), kVariantSeeds)}});
    }
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

engine::Json JudgeLevel(Session& session, int level, const fs::path& scratch) {
    engine::Json report{{"level", level}};
    std::vector<std::string> paths = session.Catalogue();
    const SkinList skins = session.Skins();
    auto facts = level >= 1 && level <= static_cast<int>(paths.size()) ? session.Facts(level) : std::nullopt;
    std::string error;
    auto doc = facts ? LevelDocument::Load(paths[static_cast<std::size_t>(level - 1)], error) : std::nullopt;
    if (!facts || !doc) {
        report["error"] = facts ? error : "the level does not load";
    } else if (skins.names.empty()) {
        report["error"] = "the dog skin catalogue cannot be read"; // no level can be judged without it
    } else {
        const std::string path = paths[static_cast<std::size_t>(level - 1)];
        report["path"] = path;
        report["drawCount"] = facts->shape.drawCount;
        report["ink"] = facts->shape.ink;
        std::string solutionFile = ResolveResource(path, ".solution.jsonl");
        std::string failFile = ResolveResource(path, ".fail.jsonl");
        std::string solution = ReadText(solutionFile), fail = ReadText(failFile);
        std::string ideasError;
        const auto ideas = ReadIdeas(MapFolderOf(path), ideasError);
        std::optional<Idea> idea;
        if (ideas)
            if (auto entry = ideas->find(level); entry != ideas->end()) idea = entry->second;
        if (idea) report["idea"] = IdeaJson(*idea);
        report["tip"] = HasTip(doc->Json());
        report["solution"] = Attempts(session, level, solution, kSeeds);
        Variants(session, level, solution, idea && idea->orderMatters, report);
        std::vector<Try> battery = MakeBattery(facts->shape);
        report["battery"] = engine::Json::array();
        std::vector<bool> base = Results(session, level, fail, battery, &report);
        if (failFile.empty()) report["fail"]["won"] = true;

        auto hint = doc->HintPath();
        auto first = FirstStroke(solutionFile);
        report["hint"] = {{"present", hint.has_value() && first.has_value()},
                          {"deviation", hint && first ? Deviation(*hint, *first) : 99.0f}};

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
                stubbed.push_back(session.Play(level, WithStub(solution, i), 1).won);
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
        for (int skin : SkinsToPlay(static_cast<int>(skins.names.size()), skins.worn)) {
            const std::string& name = skins.names[static_cast<std::size_t>(skin)];
            const int seed = SkinSeed(skin);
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
    return report;
}

int PlannedAttempts(const LevelDocument& doc, int skins) {
    constexpr int kBatteryTries = 33;
    int strokes = 1;
    for (const auto& c : doc.Json().value("components", engine::Json::array()))
        if (c.value("type", "") == "LevelController" && c.contains("data") && c["data"].is_object() &&
            c["data"].contains("drawCount") && c["data"]["drawCount"].is_number_integer())
            strokes = std::max(1, c["data"]["drawCount"].get<int>());
    int orders = 1;
    for (int n = 2; n <= strokes; ++n)
        orders *= n;
    const int variants = strokes < 2 ? 0 : strokes * kStubSeeds + (2 + orders - 1) * kVariantSeeds;
    const int hazards = static_cast<int>(doc.Hazards().size());
    // The solution's seeds, the dogs, the finger's variants, the slack measure, the fail script and the
    // battery with and without each hazard, and the solution and its stubs without each hazard.
    return kSeeds + skins + variants + 1 + (1 + kBatteryTries) * (1 + hazards) +
           hazards * (1 + (strokes < 2 ? 0 : strokes));
}

} // namespace levels
