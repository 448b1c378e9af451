// The exported level file: a shipped level goes out and comes back the same, byte for byte; hostile files
// are each refused with the field and the reason.

#include "game/editor/level_file.h"
#include "tests/support/asset_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using engine::Json;
using game::editor::LevelFile;

// Binary mode keeps line endings as they are on disk. A file that cannot be opened yields an empty
// string and no error.
std::string ReadPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built on the source directory, so the tests do not depend on where they are started from.
std::string Read(const std::string& file) {
    return ReadPath(std::string(INK_SOURCE_DIR) + "/assets/Levels/Map1/" + file);
}

// Map 1's seventh level with its scripts, as an export holds it.
LevelFile Shipped() {
    LevelFile file;
    file.name = "Ice and magma";
    file.level = Json::parse(Read("Level7.json"));
    std::string error;
    file.solution = *game::editor::ScriptLines(Read("Level7.solution.jsonl"), error);
    file.fail = *game::editor::ScriptLines(Read("Level7.fail.jsonl"), error);
    // The ideas are written out here, giving the cases below an idea to remove and a role to
    // spoil.
    file.ideas = Json{{"idea", Json::array({"ice", "magma"})}, {"role", "teaches"}, {"orderMatters", false}};
    return file;
}

TEST(LevelFile, RoundTripsAShippedLevelExactly) {
    const LevelFile file = Shipped();
    // An empty solution would make the comparisons of scripts below hold trivially.
    ASSERT_FALSE(file.solution.empty());
    const std::string text = game::editor::WriteLevelFile(file);
    std::string error;
    const auto read = game::editor::ReadLevelFile(text, error);
    ASSERT_TRUE(read) << error;
    // Equality of the values shows that reading loses nothing. Writing the result again and
    // comparing the text also pins down key order and number format, which the first check would
    // not notice.
    EXPECT_EQ(*read, file);
    EXPECT_EQ(game::editor::WriteLevelFile(*read), text) << "the same level writes the same bytes";
    EXPECT_EQ(game::editor::ScriptLines(game::editor::ScriptText(read->solution), error), file.solution)
        << "the scripts come back as the lines the script files hold";
}

// One file to refuse. The text is a function so that a file of a megabyte or more is built when
// its case runs and freed before the next. The error is a prefix, which leaves the rest of the
// message free to change.
struct Hostile {
    const char* what;
    std::function<std::string()> text; // the file's bytes
    const char* error;                 // the refusal starts with this
};

// The shipped file with one edit made to its JSON.
std::function<std::string()> Edited(std::function<void(Json&)> edit) {
    // Works on a newly parsed export per call, so edits do not add up from case to case. The edit
    // is captured by value because the returned function outlives the parameter. The result is
    // dumped as plain JSON, since it may no longer be something a LevelFile can hold.
    return [edit] {
        Json doc = Json::parse(game::editor::WriteLevelFile(Shipped()));
        edit(doc);
        return doc.dump();
    };
}

TEST(LevelFile, RefusesHostileFilesNamingTheFieldAndTheReason) {
    // Each case must pass the checks that come before the one it is aimed at, or another message
    // would appear first. Several expected texts also depend on what the shipped level and its
    // scripts contain, so a change to those files can require new numbers here.
    const Hostile cases[] = {
        {"oversized", [] { return std::string(game::editor::kMaxLevelFileBytes + 1, ' '); },
         "file: 1048577 bytes, more than the 1048576"},
        {"a million pieces", Edited([](Json& d) {
             Json piece = d["level"]["children"][0];
             // Dumping the document to measure it is slow, so pieces go in a thousand at a time,
             // until the text is twice the byte limit. The refusal then names the file as a whole,
             // not its list of pieces.
             for (int i = 0; i < 1000000 && d.dump().size() < 2 * game::editor::kMaxLevelFileBytes; i += 1000)
                 for (int k = 0; k < 1000; ++k)
                     d["level"]["children"].push_back(piece);
         }),
         "file: "},
        {"too many pieces", Edited([](Json& d) {
             // Adds the full limit on top of the pieces already there, so the total is over it.
             // Empty objects keep the text small enough to get past the size check.
             for (int i = 0; i < game::editor::kMaxLevelPieces; ++i)
                 d["level"]["children"].push_back(Json::object());
         }),
         "level.children: 20"},
        {"truncated",
         [] {
             // Half of the text leaves the outer object unclosed, so it cannot parse.
             const std::string t = game::editor::WriteLevelFile(Shipped());
             return t.substr(0, t.size() / 2);
         },
         "file: not JSON"},
        {"not UTF-8", [] { return std::string("{\"format\": 1, \"name\": \"caf\xe9\"}"); },
         "file: not UTF-8 text (byte 26)"},
        {"an overlong UTF-8 form", [] { return std::string("{\"name\": \"\xc0\xaf\"}"); },
         "file: not UTF-8 text"},
        {"deep nesting", [] { return std::string(100000, '[') + std::string(100000, ']'); },
         "file: nested deeper than 64"},
        {"not an object", [] { return std::string("[1, 2]"); }, "file: expected an exported level"},
        {"newer version", Edited([](Json& d) { d["format"] = 2; }),
         "format: version 2 is newer than this game reads (1)"},
        {"no version", Edited([](Json& d) { d.erase("format"); }), "format: missing"},
        {"version as text", Edited([](Json& d) { d["format"] = "1"; }), "format: expected a format version"},
        {"no name", Edited([](Json& d) { d.erase("name"); }), "name: missing"},
        {"name a number", Edited([](Json& d) { d["name"] = 7; }), "name: expected the level's name"},
        {"name too long", Edited([](Json& d) { d["name"] = std::string(200, 'a'); }),
         "name: longer than 80 bytes"},
        {"no level", Edited([](Json& d) { d.erase("level"); }), "level: missing"},
        {"level a list", Edited([](Json& d) { d["level"] = Json::array(); }),
         "level: expected a level document"},
        {"no LevelController", Edited([](Json& d) { d["level"]["components"] = Json::array(); }),
         "level.components: no LevelController"},
        {"ink as text",
         Edited([](Json& d) { d["level"]["components"][0]["data"]["drawLengthMax"] = "lots"; }),
         "level.components[0].data.drawLengthMax: expected a number above 0 and at most 100"},
        {"an hour's countdown", Edited([](Json& d) { d["level"]["components"][0]["data"]["time"] = 3600; }),
         "level.components[0].data.time: expected a number above 0 and at most 60"},
        {"strokes in every order for ever",
         Edited([](Json& d) { d["level"]["components"][0]["data"]["drawCount"] = 12; }),
         "level.components[0].data.drawCount: expected a number above 0 and at most 4"},
        {"a swarm", Edited([](Json& d) {
             // The expected message speaks of the level, not of this count: 299 is accepted as a
             // number of bees, and it is the level as a whole that is refused.
             d["level"]["children"].push_back(
                 {{"name", "Swarm"}, {"listStepBeeSpawn", Json::array({{{"count", 299}}})}});
         }),
         "level: "},
        {"a negative swarm", Edited([](Json& d) {
             // The added child has index 16 because the shipped level holds 16 pieces, numbered 0
             // to 15. A negative count is refused at its own field, unlike the large one above.
             d["level"]["children"].push_back(
                 {{"name", "Swarm"}, {"listStepBeeSpawn", Json::array({{{"count", -5}}})}});
         }),
         "level.children[16].listStepBeeSpawn[0].count: expected a whole number of bees"},
        {"a hive farm", Edited([](Json& d) {
             // Eleven more hives and the one the shipped level already has make the 12 in the
             // message.
             for (int i = 0; i < 11; ++i)
                 d["level"]["children"].push_back({{"prefab", "Hives/Beehive"}});
         }),
         "level.children: 12 hives, more than the 10"},
        {"a stroke of a thousand points", Edited([](Json& d) {
             // The points are 0.001 apart and stay within one unit of the origin, so each is
             // acceptable and the number of them is what is refused.
             d["solution"][0]["stroke"] = Json::array();
             for (int i = 0; i < 1000; ++i)
                 d["solution"][0]["stroke"].push_back({0.001 * i, 0});
         }),
         "solution[0].stroke: 1000 points, more than the 500"},
        {"a script of a thousand lines", Edited([](Json& d) {
             // The shipped failing script has one line, so a thousand more give 1001. The added
             // lines have rising frames and nothing else.
             for (int i = 0; i < 1000; ++i)
                 d["fail"].push_back({{"frame", 100 + i}});
         }),
         "fail: 1001 lines, more than the 100"},
        {"no dog", Edited([](Json& d) { d["level"]["components"][0]["dogSpawn"] = Json::array(); }),
         "level.components[0].dogSpawn: expected at least one dog"},
        {"no hive", Edited([](Json& d) { d["level"]["components"][0].erase("beehives"); }),
         "level.components[0].beehives: expected at least one hive"},
        {"a point far out", Edited([](Json& d) {
             // 1e30 is finite as a double and as a float, so this case shows that the check also
             // limits how far out a point may lie.
             d["solution"][0]["stroke"][0] = Json::array({1e30, 0});
         }),
         "solution[0]: stroke point 0 must be finite"},
        {"a child that is not an object", Edited([](Json& d) { d["level"]["children"][1] = 3; }),
         "level.children[1]: expected an object"},
        {"a missing prefab",
         Edited([](Json& d) { d["level"]["children"][0]["prefab"] = "Items/NoSuchThing"; }),
         "level.children[0].prefab: no such prefab \"Items/NoSuchThing\""},
        {"a prefab outside the assets",
         Edited([](Json& d) { d["level"]["children"][0]["prefab"] = "../../etc/passwd"; }),
         "level.children[0].prefab: no such prefab"},
        {"no solution", Edited([](Json& d) { d.erase("solution"); }), "solution: missing"},
        {"solution as text", Edited([](Json& d) { d["solution"] = "draw a line"; }),
         "solution: expected a list of script lines"},
        {"empty solution", Edited([](Json& d) { d["solution"] = Json::array(); }),
         "solution: expected at least one"},
        {"a stroke that is not points", Edited([](Json& d) { d["solution"][0]["stroke"] = "zigzag"; }),
         "solution[0].stroke: expected a list of points"},
        {"a point of three numbers", Edited([](Json& d) {
             // Index 2 needs two valid points before it. In a shorter stroke the JSON library
             // would fill the gap with nulls, and the message would name one of those.
             d["solution"][0]["stroke"][2] = Json::array({1, 2, 3});
         }),
         "solution[0].stroke[2]: expected a point [x, y]"},
        {"a line without its frame", Edited([](Json& d) { d["fail"][0].erase("frame"); }),
         "fail[0].frame: missing"},
        {"a negative frame", Edited([](Json& d) { d["fail"][0]["frame"] = -4; }),
         "fail[0].frame: expected a whole number"},
        {"a line the input player refuses", Edited([](Json& d) { d["fail"][0]["space"] = "elsewhere"; }),
         "fail[0]: "},
        {"a solution for another level", Edited([](Json& d) {
             // The copied line is valid by itself and gets a frame of its own, so what remains
             // wrong is the total: two strokes for a level that takes one.
             d["solution"].push_back(d["solution"][0]);
             d["solution"][1]["frame"] = 90;
         }),
         "solution: draws 2 strokes, the level takes 1"},
        {"strokes as a fraction",
         Edited([](Json& d) { d["level"]["components"][0]["data"]["drawCount"] = 1.5; }),
         "level.components[0].data.drawCount: expected a whole number"},
        {"ideas without an idea", Edited([](Json& d) { d["ideas"].erase("idea"); }), "ideas.idea: missing"},
        {"an unknown role", Edited([](Json& d) { d["ideas"]["role"] = "shows"; }), "ideas.role: expected"},
    };
    for (const Hostile& c : cases) {
        // Declared inside the loop, so a message left by one case cannot satisfy the next.
        std::string error;
        const std::string text = c.text();
        EXPECT_FALSE(game::editor::ReadLevelFile(text, error)) << c.what;
        // Both checks let the loop go on after a failure, so one run reports the whole table, with
        // the actual message beside the case's name.
        EXPECT_TRUE(error.starts_with(c.error)) << c.what << ": " << error;
    }
}

TEST(LevelFile, EveryShippedLevelIsAFileTheReaderTakes) {
    int levels = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(INK_SOURCE_DIR) + "/assets/Levels")) {
        const std::string path = entry.path().string();
        // Script files end in .jsonl and are passed over here; they are found from the level's
        // name instead.
        if (!path.ends_with(".json") || entry.path().filename().string().find("Level") != 0) continue;
        // Drops the five characters of ".json", so Level7.json leads to Level7.solution.jsonl and
        // Level7.fail.jsonl beside it.
        const std::string stem = path.substr(0, path.size() - 5);
        LevelFile file;
        file.name = entry.path().stem().string();
        file.level = Json::parse(ReadPath(path));
        std::string error;
        // Lines that cannot be parsed become an empty list. The reader refuses an empty solution,
        // so such a level fails below under its own path and the loop carries on with the others.
        file.solution = game::editor::ScriptLines(ReadPath(stem + ".solution.jsonl"), error)
                            .value_or(std::vector<Json>{});
        file.fail =
            game::editor::ScriptLines(ReadPath(stem + ".fail.jsonl"), error).value_or(std::vector<Json>{});
        EXPECT_TRUE(game::editor::ReadLevelFile(game::editor::WriteLevelFile(file), error))
            << path << ": " << error;
        ++levels;
    }
    // Without a floor, a folder or name pattern that matched nothing would let the test pass with
    // no level read.
    EXPECT_GE(levels, 20);
}

TEST(LevelFile, IdeasAreOptional) {
    LevelFile file = Shipped();
    // Leaving the ideas out altogether is accepted and must come back as absent. Ideas that are
    // present but lack their idea are refused in the table above.
    file.ideas.reset();
    std::string error;
    const auto read = game::editor::ReadLevelFile(game::editor::WriteLevelFile(file), error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(read->ideas);
}

} // namespace
