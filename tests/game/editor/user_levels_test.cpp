// The player's saved levels: proven only by a passing verdict on the very text saved, re-judged on
// import, and a refused import leaves every saved file as it was.

#include "game/editor/user_levels.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::editor::LevelFile;
using game::editor::UserLevels;
using game::editor::Verdict;

// Binary mode keeps the bytes as they are on disk, so line endings take part in comparisons. A
// file that cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a complete level from the shipped Level6 document and its two scripts; the name is the
// one thing that varies. Two calls with the same name therefore give equal values.
LevelFile Level(const std::string& name) {
    const std::string map1 = std::string(INK_SOURCE_DIR) + "/assets/Levels/Map1/";
    LevelFile file;
    file.name = name;
    file.level = Json::parse(Read(map1 + "Level6.json"));
    std::string error;
    file.solution = *game::editor::ScriptLines(Read(map1 + "Level6.solution.jsonl"), error);
    file.fail = *game::editor::ScriptLines(Read(map1 + "Level6.fail.jsonl"), error);
    return file;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // The map sorts by file name, so two snapshots compare equal whatever order the folder is
    // listed in. An added or removed file shows as well as a changed one.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = Read(entry.path());
    return files;
}

// Fixed verdicts take the place of a real judging run, so no level has to be played here.
const Verdict kPasses{.passes = true, .lines = {}};
const Verdict kFails{.passes = false, .lines = {"your solution lost 3 of 20 tries"}};

TEST(UserLevels, AreProvenOnlyByAPassingVerdictOnTheTextSaved) {
    support::TempDir dir;
    UserLevels levels(dir.Path() / "levels");
    const LevelFile draft = Level("Roof over the dog");
    const std::string id = levels.NewId(draft.name);
    EXPECT_EQ(id, "roof-over-the-dog");
    std::string error;
    ASSERT_TRUE(levels.SaveDraft(id, draft, error)) << error;
    ASSERT_EQ(levels.List().size(), 1u);
    EXPECT_FALSE(levels.List()[0].proven) << "a draft is not proven";
    EXPECT_EQ(levels.List()[0].name, "Roof over the dog");

    EXPECT_FALSE(levels.MarkProven(id, draft, kFails, error)) << "a failing verdict proves nothing";
    LevelFile other = draft;
    // One number inside the level changes while the name and scripts stay. The next refusal can
    // come only from comparing the text, because the verdict handed in is a passing one.
    other.level["components"][0]["data"]["drawLengthMax"] = 99;
    EXPECT_FALSE(levels.MarkProven(id, other, kPasses, error)) << "a verdict on another text proves nothing";
    EXPECT_FALSE(levels.List()[0].proven);
    ASSERT_TRUE(levels.MarkProven(id, draft, kPasses, error)) << error;
    EXPECT_TRUE(levels.List()[0].proven);

    ASSERT_TRUE(levels.RecordStars(id, 2, error)) << error;
    ASSERT_TRUE(levels.RecordStars(id, 1, error)) << error;
    EXPECT_EQ(levels.List()[0].stars, 2) << "the best stars are kept";

    ASSERT_TRUE(levels.SaveDraft(id, other, error)) << error;
    EXPECT_FALSE(levels.List()[0].proven) << "an edited level must be proven again";
    EXPECT_EQ(levels.List()[0].stars, 0);
    EXPECT_FALSE(levels.RecordStars(id, 3, error)) << "an unproven level earns no stars";
    const auto loaded = levels.Load(id, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, other);
}

TEST(UserLevels, ADraftWithoutItsScriptsIsSavedAndLoadedButNotExported) {
    support::TempDir dir;
    UserLevels levels(dir.Path());
    LevelFile draft = Level("Half made");
    draft.solution.clear();
    draft.fail.clear();
    std::string error;
    ASSERT_TRUE(levels.SaveDraft("half-made", draft, error)) << error;
    const auto loaded = levels.Load("half-made", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, draft);
    // Saving accepts what exporting refuses: both scripts are empty here, and the error names the
    // solution.
    EXPECT_FALSE(levels.Export("half-made", error));
    EXPECT_EQ(error, "solution: expected at least one script line");
}

TEST(UserLevels, AStateLeftFromBeforeAnEditDoesNotProveTheNewText) {
    // A crash between the level's write and its state's leaves the old proof beside the new text.
    support::TempDir dir;
    UserLevels levels(dir.Path());
    std::string error;
    ASSERT_TRUE(levels.SaveDraft("box", Level("Box"), error));
    ASSERT_TRUE(levels.MarkProven("box", Level("Box"), kPasses, error)) << error;
    // Writes the level file directly, past SaveDraft, so the state stored by MarkProven stays as
    // it was. The unnamed stream closes at the end of the statement, so the new bytes are on disk
    // before List reads them.
    std::ofstream(dir.Path() / "box.level.json", std::ios::binary)
        << game::editor::WriteLevelFile(Level("Box, edited"));
    ASSERT_EQ(levels.List().size(), 1u);
    EXPECT_FALSE(levels.List()[0].proven);
}

TEST(UserLevels, ImportJudgesTheLevelBeforeItCountsAsProven) {
    support::TempDir dir;
    UserLevels levels(dir.Path());
    std::string error;
    const std::string text = game::editor::WriteLevelFile(Level("Shared"));
    // Counted only by the first import's judge; the second import brings its own, so the final 1
    // means the first was called exactly once.
    int judged = 0;
    const auto passing = levels.Import(
        text,
        [&](const LevelFile& f) {
            ++judged;
            EXPECT_EQ(f, Level("Shared"));
            return kPasses;
        },
        error);
    ASSERT_TRUE(passing) << error;
    // The same text again, now judged as failing. Import still returns an id, because a failing
    // verdict makes the level a draft instead of refusing it; the id is already taken and gets the
    // suffix -2.
    const auto failing = levels.Import(
        text, [](const LevelFile&) { return kFails; }, error);
    ASSERT_TRUE(failing) << error;
    EXPECT_EQ(judged, 1);
    EXPECT_EQ(*passing, "shared");
    EXPECT_EQ(*failing, "shared-2") << "an import never replaces a saved level";
    const auto list = levels.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].proven);
    EXPECT_FALSE(list[1].proven) << "a level that fails its verdict is kept as a draft";
    const auto exported = levels.Export(*passing, error);
    ASSERT_TRUE(exported) << error;
    EXPECT_EQ(*exported, text) << "export -> import -> export gives the same file";
}

TEST(UserLevels, ARefusedImportLeavesEverySavedFileAsItWas) {
    support::TempDir dir;
    UserLevels levels(dir.Path());
    std::string error;
    // Something must be saved first, otherwise the comparison at the end would be between two
    // empty folders.
    ASSERT_TRUE(levels.Import(
        game::editor::WriteLevelFile(Level("Kept")), [](const LevelFile&) { return kPasses; }, error));
    const auto before = Snapshot(dir.Path());
    Json newer = Json::parse(game::editor::WriteLevelFile(Level("Kept")));
    newer["format"] = game::editor::kLevelFileFormat + 1;
    Json wrongType = Json::parse(game::editor::WriteLevelFile(Level("Kept")));
    wrongType["solution"][0]["stroke"] = 12;
    const std::string text = game::editor::WriteLevelFile(Level("Kept"));
    // Five texts to refuse: JSON cut ten bytes short, a format number one too new, a number in a
    // script line's stroke field, a text one byte over the size limit, and bytes that are not
    // valid UTF-8.
    const std::string bad[] = {text.substr(0, text.size() - 10), newer.dump(), wrongType.dump(),
                               std::string(game::editor::kMaxLevelFileBytes + 1, '{'), "\xff\xfe"};
    for (const std::string& file : bad) {
        bool judged = false;
        EXPECT_FALSE(levels.Import(
            file,
            [&](const LevelFile&) {
                judged = true;
                return kPasses;
            },
            error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(judged) << "a refused file is never played";
    }
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

TEST(UserLevels, IdsCannotLeaveTheFolder) {
    support::TempDir dir;
    // The store sits one folder down, so an id of ../escape would land in the temp folder itself,
    // where the check below looks for it.
    UserLevels levels(dir.Path() / "levels");
    std::string error;
    for (const char* id : {"../escape", "a/b", "", "UPPER", "dot.json"})
        EXPECT_FALSE(levels.SaveDraft(id, Level("x"), error)) << id;
    EXPECT_FALSE(fs::exists(dir.Path() / "escape.level.json"));
    // Letters are lowered and the space becomes a dash, while the path characters, the non-ASCII
    // letter and the exclamation mark vanish without leaving dashes at the ends. A name with
    // nothing usable falls back to a fixed id.
    EXPECT_EQ(levels.NewId("../../Über alles!"), "ber-alles") << "a name makes a plain id";
    EXPECT_EQ(levels.NewId("***"), "level");
}

} // namespace
