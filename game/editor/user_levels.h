#pragma once
// The player's own levels, kept in `levels/` under the data directory, one pair of files per level:
//   <id>.level.json   the level as an exported file (level_file.h), saved whenever the player saves;
//   <id>.state.json   whether it is proven and the best stars won on it.
// A level is proven only by a passing verdict on exactly the text saved: the state records the hash of
// the level text the verdict judged, so a draft saved later (or a crash between the two writes) leaves
// the level unproven rather than wrongly proven. Every write replaces a whole file in one rename, and a
// refused import writes nothing. These files are all the player's levels touch: the shipped catalogue and
// its progress in the store never see them.

#include "game/editor/level_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::editor {

/// What the checker said of a level: whether every rule holds, and why not in words a player reads.
struct Verdict {
    bool passes = false;
    std::vector<std::string> lines;
};

/// Judges a level file (the level checker's rules); an import calls it before the level counts as proven.
using Judge = std::function<Verdict(const LevelFile&)>;

/// One saved level as the list shows it.
struct UserLevel {
    std::string id;
    std::string name;
    bool proven = false;
    int stars = 0; // best stars won on it, kept only for proven levels
};

/// The player's levels in one folder.
class UserLevels {
public:
    /// The levels kept in `folder` (created on the first save).
    explicit UserLevels(std::filesystem::path folder);
    /// The game's folder: `levels/` under the data directory.
    static std::filesystem::path DefaultFolder();

    /// Saves `file` as a draft (not proven) under `id`, replacing that level, with or without its scripts so
    /// far; false with `error`.
    bool SaveDraft(const std::string& id, const LevelFile& file, std::string& error);
    /// Marks `id` proven when `verdict` passes and `judged` is the level saved under `id`; false with
    /// `error`.
    bool MarkProven(const std::string& id, const LevelFile& judged, const Verdict& verdict,
                    std::string& error);
    /// Reads an exported file, judges it and saves it under a new id (proven when the verdict passes);
    /// the id, or nullopt with `error` when the file is refused (then nothing is written).
    std::optional<std::string> Import(std::string_view text, const Judge& judge, std::string& error);
    /// Keeps `stars` as the level's best when it is proven and they beat the best so far.
    bool RecordStars(const std::string& id, int stars, std::string& error);

    /// The saved level `id`; nullopt with `error` when it is missing or damaged.
    std::optional<LevelFile> Load(const std::string& id, std::string& error) const;
    /// The export text of `id` (the saved file as it stands), or nullopt with `error` when it is not whole
    /// yet (a draft without its scripts).
    std::optional<std::string> Export(const std::string& id, std::string& error) const;
    /// Every saved level, by id (a damaged one is listed by its id, unproven).
    std::vector<UserLevel> List() const;
    /// An unused id made from a level's name ("Over the top" -> "over-the-top", then "over-the-top-2").
    std::string NewId(const std::string& name) const;

    /// Whether `id` can name a level: 1 to 48 of a-z, 0-9 and '-' (ids become file names).
    static bool ValidId(std::string_view id);

private:
    struct State {
        std::uint64_t proven = 0; // hash of the level text a passing verdict judged (0: none)
        int stars = 0;
    };
    std::filesystem::path LevelPath(const std::string& id) const;
    std::filesystem::path StatePath(const std::string& id) const;
    State ReadState(const std::string& id) const;
    bool WriteState(const std::string& id, const State& state, std::string& error);
    std::optional<std::string> LevelText(const std::string& id) const;

    std::filesystem::path folder_;
};

} // namespace game::editor
