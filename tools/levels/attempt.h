#pragma once
// Plays one level headless in this process, the way the game binary's --level/--script runs do: a fresh
// world with physics and scripted input, the GamePlay scene started at the level, the script started
// when the level reaches SETUP, frames run until WIN or LOSE.
//
// One Session per process: the game keeps process-wide singletons (catalogue, store), so levels run in
// parallel in separate worker processes, never in threads.

#include "tools/levels/battery.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levels {

/// How one attempt ended.
struct Outcome {
    bool won = false;
    int stars = 0;         // stars the ink use earned (meaningful when won)
    bool finished = false; // reached WIN or LOSE within the frame limit
    float inkUsed = 0;
};

/// The dog skins of the catalogue.
struct SkinList {
    std::vector<std::string> names; // in catalogue order; a skin's index is its place here
    int worn = 0;                   // the skin a new player wears, on which the levels are tuned
};

/// The level as the battery sees it, with its countdown.
struct LevelFacts {
    LevelShape shape;
    int time = 10;
};

/// The process-wide state attempts share: registrations and a private data directory.
class Session {
public:
    /// Registers the game's components and points the store at `dataDir`.
    explicit Session(const std::filesystem::path& dataDir);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The resource path of every level of the catalogue, in play order (empty when it cannot be read).
    std::vector<std::string> Catalogue();
    /// Loads a level to SETUP and reads its rules, view and dog spawn points; nullopt when it does not load.
    std::optional<LevelFacts> Facts(int level);
    /// The catalogue's dog skins (no names when it cannot be read).
    SkinList Skins();
    /// Owns and equips skin `index` of the catalogue for the attempts that follow; false when it cannot.
    bool Wear(int index);
    /// Plays a level with a script text (JSON Lines) under a seed, with the dog worn at the time.
    Outcome Play(int level, const std::string& script, std::uint64_t seed);
    /// The attempts Play has finished so far; another thread may read it (for a progress line).
    int Played() const { return played_.load(); }

private:
    std::atomic<int> played_{0};
};

/// Script text that draws `strokes` one after another (world points, two frames a point).
std::string ScriptFor(const std::vector<Polyline>& strokes);

} // namespace levels
