/*
 * Runs ReplaceFile against each kind of thing that can stand at the target path, comparing the
 * folder's names before and after so that a leftover temporary file shows up. Each case prepares
 * its own fresh folder, then one shared test body checks the result. A last test covers report
 * text, where bytes that are not UTF-8 must come out as readable escapes.
 */
#include "engine/core/file_replace.h"
#include "engine/core/report.h"
#include "tests/support/device_node.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Nothing but the named entries, so no temporary file was left behind.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

struct TargetCase {
    const char* name;
    // Puts the target in place before the call. It gets the folder as well, because the symlink
    // case needs a second file for its link to point to.
    std::function<void(const fs::path& dir, const fs::path& target)> make;
    bool replaced;
};

class ReplaceFileTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ReplaceFileTarget, ReplacesOnlyARegularFileAndLeavesNothingBehind) {
    support::TempDir dir;
    fs::path target = dir / "out.json";
    GetParam().make(dir.Path(), target);
    std::vector<std::string> before = Names(dir.Path());
    // Only the missing target starts with an empty folder, and there the new file is the one name
    // that may appear.
    if (before.empty()) before.push_back("out.json");
    std::string error;
    bool ok = ReplaceFile(target, "{\"new\":1}\n", error);
    EXPECT_EQ(ok, GetParam().replaced) << error;
    EXPECT_EQ(Names(dir.Path()), before);
    if (GetParam().replaced) {
        EXPECT_EQ(ReadAll(target), "{\"new\":1}\n");
    } else {
        EXPECT_EQ(error, "it exists and is not a regular file");
        // Looks at the entry itself. Following the symlink would find the regular file behind it
        // and fail the check, though the link is untouched.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(target))) << "still what it was";
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReplaceFileTarget,
    ::testing::Values(
        TargetCase{"Missing", [](const fs::path&, const fs::path&) {}, true},
        TargetCase{"RegularFile",
                   [](const fs::path&, const fs::path& t) { std::ofstream(t) << "old, longer text"; }, true},
        TargetCase{"Symlink",
                   [](const fs::path& d, const fs::path& t) {
                       std::ofstream(d / "real") << "kept";
                       fs::create_symlink(d / "real", t);
                   },
                   false},
        TargetCase{"Fifo", [](const fs::path&, const fs::path& t) { mkfifo(t.c_str(), 0600); }, false},
        TargetCase{"Folder", [](const fs::path&, const fs::path& t) { fs::create_directory(t); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFile, ADeviceIsNeverReplacedAndAFolderThatIsMissingFailsCleanly) {
    std::string error;
    support::TempDir dir;
    fs::path device = support::MakeDeviceNode(dir / "null");
    EXPECT_FALSE(ReplaceFile(device, "x", error));
    EXPECT_FALSE(fs::is_regular_file(device));
    // The parent folders are not made on the way; the call fails and says what it could not
    // create.
    EXPECT_FALSE(ReplaceFile(dir / "no/such/folder/out.json", "x", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(ReportText, BytesThatAreNotUtf8AreEscapedAndEverythingElseIsKept) {
    struct Case {
        std::string text, expected;
    };
    // Each bad byte turns into four characters, a backslash, an x and two hex digits, so the four
    // bytes past U+10FFFF give sixteen. Valid sequences such as the two bytes of ü pass unchanged.
    const Case cases[] = {
        {"plain", "plain"},
        {"Nope\xff", "Nope\\xff"},
        {"B\xc3\xbcro \xe2\x9c\x93", "B\xc3\xbcro \xe2\x9c\x93"},
        {"\xc3", "\\xc3"},                            // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                   // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        // The text is placed in an array, as a key and as a nested value, so escaping only the
        // values would fail the lookup below.
        Json report = {{"log", Json::array({c.text})}, {c.text, {{"nested", c.text}}}};
        Json parsed = Json::parse(Report::ToText(report));
        EXPECT_EQ(parsed["log"][0], c.expected);
        EXPECT_EQ(parsed[c.expected]["nested"], c.expected);
    }
}

} // namespace
} // namespace engine
