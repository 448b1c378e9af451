// `ink_levels --file` end to end: a shipped level exported by `--export` passes every rule, a broken copy
// fails with the player's lines, and a refused file exits 2 with its reason.

#include "tests/support/game_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using engine::Json;

// The arguments go into the command line as they are, which lets a caller add a redirection but
// means that paths must be quoted by the caller.
std::string InkLevels(const std::string& args) {
    return support::kSilentDriversEnv + " " + std::string(INK_BINARY_DIR) + "/bin/ink_levels " + args;
}

// Binary mode keeps the size exact, which the size check below relies on. The temporary stream
// closes at the end of the statement, so the file is complete before a command reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(FileCheck, AShippedLevelExportedPassesAndABrokenCopyFailsWithItsLines) {
    support::TempDir dir;
    // The captured output includes stderr, so progress lines are dropped here. Otherwise they
    // would mix with the exported JSON.
    const auto exported = support::RunCommand(InkLevels("--export 7 2>/dev/null"));
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    // Parsing without exceptions turns bad output into a discarded value, which the next check
    // reports together with the text.
    const Json file = Json::parse(exported.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << exported.output;
    Write(dir.Path() / "shipped.json", exported.output);
    const auto shipped =
        support::RunCommand(InkLevels("--file '" + (dir.Path() / "shipped.json").string() + "'"));
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("verdict on \"Level7\": passes"), std::string::npos) << shipped.output;
    EXPECT_NE(shipped.output.find("[levels] Level7: "), std::string::npos) << "a progress line on stderr";

    // The fail script draws the solution, and the solution only the first two points of its stroke.
    Json broken = file;
    broken["name"] = "Broken";
    // Copied from the untouched file, so the fail script keeps the full winning stroke when the
    // solution is cut below.
    broken["fail"] = file["solution"];
    // A reference into the broken copy: erasing through it shortens the stroke that is written
    // out.
    Json& stroke = broken["solution"][0]["stroke"];
    stroke.erase(stroke.begin() + 2, stroke.end());
    Write(dir.Path() / "broken.json", broken.dump());
    const auto failing =
        support::RunCommand(InkLevels("--file '" + (dir.Path() / "broken.json").string() + "'"));
    // Exit code 1 means the level was judged and failed, while 2 means that it was refused.
    EXPECT_EQ(failing.exitCode, 1) << failing.output;
    // The last line stops before its numbers, so the test does not depend on how many tries the
    // cut stroke loses.
    for (const char* line :
         {"verdict on \"Broken\": does not pass", "  - your fail script wins: it must show a way to lose",
          "  - your solution lost "})
        EXPECT_NE(failing.output.find(line), std::string::npos) << line << "\n" << failing.output;
}

TEST(FileCheck, ARefusedFileExitsTwoWithTheReason) {
    support::TempDir dir;
    Write(dir.Path() / "newer.json", R"({"format": 99, "name": "From the future"})");
    const auto newer =
        support::RunCommand(InkLevels("--file '" + (dir.Path() / "newer.json").string() + "'"));
    EXPECT_EQ(newer.exitCode, 2);
    EXPECT_NE(newer.output.find("refused: format: version 99 is newer"), std::string::npos) << newer.output;
    // 2 * 1024 * 1024 spaces make the 2097152 bytes named in the message. The content is not JSON
    // either, so the expected text shows that size is the reason given.
    Write(dir.Path() / "big.json", std::string(2 * 1024 * 1024, ' '));
    const auto big = support::RunCommand(InkLevels("--file '" + (dir.Path() / "big.json").string() + "'"));
    EXPECT_EQ(big.exitCode, 2);
    EXPECT_NE(big.output.find("refused: file: 2097152 bytes"), std::string::npos) << big.output;
    // This file is never written. Only the exit code is checked, not the wording.
    const auto missing =
        support::RunCommand(InkLevels("--file '" + (dir.Path() / "none.json").string() + "'"));
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

} // namespace
