/*
 * Judges an exported level by making it pose as a catalogue level, and does the reverse by
 * exporting a catalogue level as a file. For judging, the file's parts are written to a scratch
 * folder that is put in front of the resource roots, the normal judge runs on the catalogue path,
 * and the roots are put back. A ticker thread reports progress meanwhile. The roots and the
 * resource cache are shared state, so the scopes that change them must close in reverse order.
 */
#include "tools/levels/file_check.h"

#include "engine/core/resources.h"
#include "tools/levels/ideas.h"
#include "tools/levels/judge.h"
#include "tools/levels/player_verdict.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

namespace levels {
namespace {

namespace fs = std::filesystem;

// Level paths contain folders, so the parents must exist before the stream opens.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Calls `progress` every half second from its own thread while it lives, and once more at the end.
class ProgressTicker {
public:
    // The thread starts in the constructor's body, when the members it reads are already
    // initialised. Only references to the callback and session are kept, so both must outlive the
    // ticker.
    ProgressTicker(const ProgressFn& progress, const Session& session, int planned)
        : progress_(progress), session_(session), planned_(planned) {
        if (progress_) thread_ = std::thread([this] { Run(); });
    }
    ~ProgressTicker() {
        // Without a callback no thread was started, and joining it would throw.
        if (!progress_) return;
        {
            // Setting the flag under the mutex keeps the wake-up from falling between the thread's
            // check of the flag and its wait. It also waits for a callback in progress to return.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        // Sent after the join, so it cannot overlap a call from the thread or be followed by one.
        progress_({.levelsDone = 1, .attemptsDone = session_.Played(), .attemptsTotal = Planned()});
    }
    ProgressTicker(const ProgressTicker&) = delete;
    ProgressTicker& operator=(const ProgressTicker&) = delete;

private:
    // The plan is an estimate: the count never runs past it.
    int Planned() const { return std::max(planned_, session_.Played()); }
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            progress_({.levelsDone = 0, .attemptsDone = session_.Played(), .attemptsTotal = Planned()});
            // The wait releases the mutex, which lets the destructor set the flag and end the wait
            // early. The predicate ignores spurious wake-ups.
            wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stop_; });
        }
    }

    const ProgressFn& progress_;
    const Session& session_;
    const int planned_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace

// The files are written before the roots change, so an exception while writing leaves the roots as
// they were.
UnpackedLevel::UnpackedLevel(const game::editor::LevelFile& file, const std::string& levelPath, int level,
                             const fs::path& folder)
    : folder_(folder), roots_(engine::Resources::Roots()) {
    WriteText(folder / (levelPath + ".json"), file.level.dump(1));
    WriteText(folder / (levelPath + ".solution.jsonl"), game::editor::ScriptText(file.solution));
    WriteText(folder / (levelPath + ".fail.jsonl"), game::editor::ScriptText(file.fail));
    // Only the file's own idea: the shipped level it stands in for must not lend it one.
    engine::Json ideas{{"levels", engine::Json::object()}};
    // The key is the level number as text, the form ReadIdeas parses: level 7 is stored under "7".
    if (file.ideas) ideas["levels"][std::to_string(level)] = *file.ideas;
    WriteText(folder / (MapFolderOf(levelPath) + "/Ideas.json"), ideas.dump(1));
    std::vector<std::string> roots{folder.string()};
    roots.insert(roots.end(), roots_.begin(), roots_.end());
    engine::Resources::SetRoots(roots);
    // Resources cached from the old roots would otherwise hide the files just written.
    engine::Resources::ClearCache();
}

UnpackedLevel::~UnpackedLevel() {
    engine::Resources::SetRoots(roots_);
    engine::Resources::ClearCache();
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

engine::Json JudgeFile(Session& session, const game::editor::LevelFile& file, const fs::path& scratch,
                       const ProgressFn& progress) {
    const std::vector<std::string> paths = session.Catalogue();
    if (static_cast<int>(paths.size()) < kFileLevel)
        return {{"level", kFileLevel}, {"path", file.name}, {"error", "the level catalogue cannot be read"}};
    const std::string& path = paths[static_cast<std::size_t>(kFileLevel - 1)];
    engine::Json report;
    {
        // Declared before the ticker, so it is destroyed after it: the thread has ended and the
        // last progress call has been made before the roots are restored.
        UnpackedLevel unpacked(file, path, kFileLevel, scratch / "level");
        std::string error;
        // Loaded through the new roots, so the plan is counted from the file's own level. A failed
        // load only reduces the plan to 1; judging still goes ahead.
        const auto doc = LevelDocument::Load(path, error);
        const int planned = doc ? PlannedAttempts(*doc, static_cast<int>(session.Skins().names.size())) : 1;
        ProgressTicker ticker(progress, session, planned);
        report = JudgeLevel(session, kFileLevel, scratch / "judge");
    }
    // The judge ran on the catalogue path, so the file's name has to replace it in the report.
    report["path"] = file.name;
    return report;
}

std::optional<game::editor::LevelFile> ExportShipped(Session& session, int level, std::string& error) {
    const std::vector<std::string> paths = session.Catalogue();
    if (level < 1 || level > static_cast<int>(paths.size())) {
        error = "no level " + std::to_string(level) + " in the catalogue";
        return std::nullopt;
    }
    const std::string& path = paths[static_cast<std::size_t>(level - 1)];
    auto doc = LevelDocument::Load(path, error);
    if (!doc) return std::nullopt;
    game::editor::LevelFile file;
    file.name = fs::path(path).filename().string();
    file.level = doc->Json();
    // Each extension is paired with the field it fills, so both scripts share one reading path.
    // Either one missing or unreadable fails the whole export.
    for (auto [extension, lines] :
         {std::pair{".solution.jsonl", &file.solution}, std::pair{".fail.jsonl", &file.fail}}) {
        const auto text = engine::Resources::ReadFile(ResolveResource(path, extension));
        auto read = text ? game::editor::ScriptLines(*text, error) : std::nullopt;
        if (!read) {
            error = path + extension + ": " + (text ? error : "missing");
            return std::nullopt;
        }
        *lines = std::move(*read);
    }
    // Kept apart from the caller's error, because a level without a readable idea is still
    // exported, just without one.
    std::string ideasError;
    if (const auto ideas = ReadIdeas(MapFolderOf(path), ideasError))
        if (const auto entry = ideas->find(level); entry != ideas->end()) {
            engine::Json j = IdeaJson(entry->second);
            engine::Json names = j.value("names", engine::Json::array());
            // A single name is written as a plain string and several as an array; ReadIdeas
            // accepts both. The list is not empty here, since ReadIdeas drops entries without
            // names.
            file.ideas = engine::Json{{"idea", names.size() == 1 ? names[0] : names},
                                      {"role", entry->second.role},
                                      {"orderMatters", entry->second.orderMatters}};
        }
    return file;
}

game::editor::Verdict VerdictOf(const engine::Json& report) {
    return {.passes = FailingRules(report, FairScope::Everywhere).empty(), .lines = PlayerVerdict(report)};
}

// The session is captured by reference and must outlive the returned judge. Calls share one
// scratch folder and the resource roots, so they must not run at the same time.
game::editor::Judge FileJudge(Session& session, const fs::path& scratch, ProgressFn progress) {
    return [&session, scratch, progress = std::move(progress)](const game::editor::LevelFile& file) {
        return VerdictOf(JudgeFile(session, file, scratch, progress));
    };
}

} // namespace levels
