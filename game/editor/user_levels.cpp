/*
 * Keeps a player's levels in one folder, each as a level file with a state file beside it for its
 * proof and best stars. The proof is a hash of the saved level text, so a level counts as proven
 * only while its text still gives the stored value. SaveDraft clears the state, MarkProven sets
 * the proof after a passing verdict on the same text, and RecordStars can then raise the stars.
 * Nothing is cached: the files are read again on each call.
 */
#include "game/editor/user_levels.h"

#include "engine/core/file_replace.h"
#include "engine/core/hash.h"
#include "engine/core/resources.h"
#include "engine/storage/data_dir.h"

#include <algorithm>
#include <cstdint>

namespace game::editor {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// NewId stops its base four bytes short of this, which leaves room for a suffix from "-2" to
// "-999".
constexpr std::size_t kMaxIdBytes = 48;
constexpr const char* kLevelSuffix = ".level.json";
constexpr const char* kStateSuffix = ".state.json";

bool Write(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": " + ec.message();
        return false;
    }
    return engine::ReplaceFile(file, text, error);
}

// The proof hash: never 0, which means "not proven".
std::uint64_t Proof(std::string_view text) {
    // A hash of 0 becomes 1; other values pass unchanged.
    return std::max<std::uint64_t>(engine::StableHash(text), 1);
}

} // namespace

UserLevels::UserLevels(fs::path folder) : folder_(std::move(folder)) {}

fs::path UserLevels::DefaultFolder() {
    return engine::DataDir::Get() / "levels";
}

bool UserLevels::ValidId(std::string_view id) {
    // Ids become file names, so dots, slashes and capitals are left out: "over-the-top-2" passes,
    // "Over" and "a.b" do not.
    return !id.empty() && id.size() <= kMaxIdBytes && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

fs::path UserLevels::LevelPath(const std::string& id) const {
    return folder_ / (id + kLevelSuffix);
}

fs::path UserLevels::StatePath(const std::string& id) const {
    return folder_ / (id + kStateSuffix);
}

std::optional<std::string> UserLevels::LevelText(const std::string& id) const {
    if (!ValidId(id)) return std::nullopt;
    return engine::Resources::ReadFile(LevelPath(id).string());
}

UserLevels::State UserLevels::ReadState(const std::string& id) const {
    // An absent or damaged state file is no error: it gives a default State, and a field of the
    // wrong type keeps its default.
    State state;
    const auto text = engine::Resources::ReadFile(StatePath(id).string());
    if (!text) return state;
    const Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) return state;
    // The proof is written as text: a 64-bit hash does not survive a trip through a double.
    if (j.contains("proven") && j["proven"].is_string())
        state.proven = std::strtoull(j["proven"].get<std::string>().c_str(), nullptr, 16);
    if (j.contains("stars") && j["stars"].is_number_integer())
        state.stars = std::clamp(j["stars"].get<int>(), 0, 3);
    return state;
}

bool UserLevels::WriteState(const std::string& id, const State& state, std::string& error) {
    // Sixteen hex digits and the terminator fill the buffer exactly; ReadState reads them back in
    // base 16.
    char proof[17];
    std::snprintf(proof, sizeof proof, "%016llx", static_cast<unsigned long long>(state.proven));
    const Json j{{"proven", state.proven ? std::string(proof) : std::string()}, {"stars", state.stars}};
    return Write(StatePath(id), j.dump(1) + "\n", error);
}

bool UserLevels::SaveDraft(const std::string& id, const LevelFile& file, std::string& error) {
    if (!ValidId(id)) {
        error = "\"" + id + "\" cannot name a level (a-z, 0-9 and '-', up to 48)";
        return false;
    }
    // The level first: should the state write not happen, the old proof no longer matches the new text.
    if (!Write(LevelPath(id), WriteLevelFile(file), error)) return false;
    // Every save resets proof and stars, even when the text is unchanged, so the level has to be
    // proven again.
    return WriteState(id, {}, error);
}

bool UserLevels::MarkProven(const std::string& id, const LevelFile& judged, const Verdict& verdict,
                            std::string& error) {
    if (!verdict.passes) {
        error = "the verdict does not pass";
        return false;
    }
    const auto text = LevelText(id);
    if (!text) {
        error = "no saved level \"" + id + "\"";
        return false;
    }
    // The verdict belongs to judged, the proof to the saved text. This comparison keeps a verdict
    // on an older copy from proving a level edited since.
    if (*text != WriteLevelFile(judged)) {
        error = "the judged level is not the one saved as \"" + id + "\"";
        return false;
    }
    return WriteState(id, {.proven = Proof(*text), .stars = 0}, error);
}

std::optional<std::string> UserLevels::Import(std::string_view text, const Judge& judge, std::string& error) {
    // The default Shared rules apply, so a file without its scripts is refused before anything is
    // written.
    auto file = ReadLevelFile(text, error);
    if (!file) return std::nullopt;
    const Verdict verdict = judge ? judge(*file) : Verdict{};
    const std::string id = NewId(file->name);
    // A level that does not pass is still kept, unproven. The save must come before MarkProven,
    // which compares against the saved text.
    if (!SaveDraft(id, *file, error)) return std::nullopt;
    if (verdict.passes && !MarkProven(id, *file, verdict, error)) return std::nullopt;
    return id;
}

bool UserLevels::RecordStars(const std::string& id, int stars, std::string& error) {
    const auto text = LevelText(id);
    State state = ReadState(id);
    // A stored proof of 0 never matches, because Proof returns at least 1.
    if (!text || state.proven != Proof(*text)) {
        error = "\"" + id + "\" is not a proven level";
        return false;
    }
    // Stars only go up: with 2 stored, a result of 1 or 2 succeeds without a write.
    if (stars <= state.stars) return true;
    state.stars = std::clamp(stars, 0, 3);
    return WriteState(id, state, error);
}

std::optional<LevelFile> UserLevels::Load(const std::string& id, std::string& error) const {
    const auto text = LevelText(id);
    if (!text) {
        error = "no saved level \"" + id + "\"";
        return std::nullopt;
    }
    return ReadLevelFile(*text, error, LevelFileUse::Draft);
}

std::optional<std::string> UserLevels::Export(const std::string& id, std::string& error) const {
    auto file = Load(id, error);
    if (!file) return std::nullopt;
    // What goes out must be a file another game takes: a draft without its scripts is not yet.
    std::string text = WriteLevelFile(*file);
    if (!ReadLevelFile(text, error)) return std::nullopt;
    return text;
}

std::vector<UserLevel> UserLevels::List() const {
    std::vector<UserLevel> levels;
    std::error_code ec;
    // With ec given, a folder that does not exist yields an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(kLevelSuffix)) continue;
        const std::string id = file.substr(0, file.size() - std::string_view(kLevelSuffix).size());
        if (!ValidId(id)) continue;
        // The id stands in for the name, so a level that cannot be read still shows up.
        UserLevel level{.id = id, .name = id};
        const auto text = LevelText(id);
        std::string error;
        if (auto read = text ? ReadLevelFile(*text, error, LevelFileUse::Draft) : std::nullopt)
            level.name = read->name;
        const State state = ReadState(id);
        // Stars stored beside a proof that no longer matches are listed as 0.
        level.proven = text && state.proven == Proof(*text);
        level.stars = level.proven ? state.stars : 0;
        levels.push_back(level);
    }
    std::ranges::sort(levels, {}, &UserLevel::id);
    return levels;
}

std::string UserLevels::NewId(const std::string& name) const {
    std::string base;
    // Each run of other bytes becomes one '-', dropped at the start and trimmed at the end: "Over
    // the top!" gives "over-the-top", and "!!!" falls back to "level".
    for (char c : name) {
        if (base.size() >= kMaxIdBytes - 4) break;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (keep)
            base += c;
        else if (!base.empty() && base.back() != '-')
            base += '-';
    }
    while (!base.empty() && base.back() == '-')
        base.pop_back();
    if (base.empty()) base = "level";
    std::error_code ec;
    std::string id = base;
    // A taken name gets "-2", then "-3" and so on, until no level file has it.
    for (int n = 2; fs::exists(LevelPath(id), ec); ++n)
        id = base + "-" + std::to_string(n);
    return id;
}

} // namespace game::editor
