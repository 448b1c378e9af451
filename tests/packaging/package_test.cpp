// The game ships like a desktop game: `cmake --install` lays it out where Linux desktops look, and the
// Debian package unpacked anywhere runs from there, on the assets it carries.

#include "engine/core/fields.h"
#include "engine/device/device_info.h"
#include "tests/support/game_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using support::GameRun;
using support::RunCommand;

// Runs the build's own install and packaging commands through a shell and inspects what they leave
// in a temporary directory. Files are checked by path or by searching their text, and a missing
// one reads as an empty string, so the searches in it fail. Two of the three tests then play level
// 1 headless from the result, which proves that it finds its assets where it was put. Steps that
// later ones build on use ASSERT and end the test; independent checks use EXPECT, so one run
// reports them together.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names the icons, the desktop entry and the metainfo file, and is the text by which the entry and
// the metainfo refer to them, so these must change together.
const std::string kId = "com.inkguard.game";

// Level 1 won headless by its shipped solution, by the binary at `binary`, offline, in `data`.
GameRun WinLevelOne(const fs::path& binary, const fs::path& data) {
    // The dummy drivers and the software renderer let the run do without a screen or sound card;
    // the frame cap ends a run that does not reach WIN.
    return RunCommand(
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " + binary.string() +
        " --headless --offline --level 1 --replay solution --until WIN --max-frames 4000 --data-dir " +
        data.string());
}

TEST(Install, LaysTheGameOutWhereDesktopsLook) {
    support::TempDir dir;
    const fs::path usr = dir / "usr";
    GameRun install = RunCommand(std::string(INK_CMAKE_COMMAND) + " --install " + INK_BINARY_DIR +
                                 " --prefix " + usr.string());
    ASSERT_EQ(install.exitCode, 0) << install.output;

    EXPECT_TRUE(fs::is_regular_file(usr / "bin/inkguard"));
    EXPECT_TRUE(fs::is_regular_file(usr / "share/inkguard/assets/Data/DataManager.json"));
    EXPECT_TRUE(fs::is_regular_file(usr / "share/inkguard/assets/Audio/click.wav")); // synthesised at build
    EXPECT_TRUE(fs::is_regular_file(usr / "share/icons/hicolor/scalable/apps" / (kId + ".svg")));
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(usr / "share/icons/hicolor" / folder / "apps" / (kId + ".png")))
            << folder;
    }

    const std::string desktop = Read(usr / "share/applications" / (kId + ".desktop"));
    // Each line is searched as a substring, so Exec=inkguard would also match an entry that passes
    // arguments after the name.
    for (const std::string& line : std::vector<std::string>{
             "[Desktop Entry]", "Type=Application", "Exec=inkguard", "Icon=" + kId, "Categories=Game;"})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;

    const fs::path metainfo = usr / "share/metainfo" / (kId + ".metainfo.xml");
    const std::string meta = Read(metainfo);
    EXPECT_NE(meta.find("<id>" + kId + "</id>"), std::string::npos);
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(meta.find("version=\"" + engine::Device::AppVersion() + "\""), std::string::npos);
    // The validator is optional: `command -v` exits with 0 only where it is installed, and
    // elsewhere the text checks above have to do.
    if (RunCommand("command -v appstreamcli").exitCode == 0) {
        GameRun valid = RunCommand("appstreamcli validate --no-net " + metainfo.string());
        EXPECT_EQ(valid.exitCode, 0) << valid.output;
    }
}

TEST(Install, TheInstalledGameRunsOnItsOwnAssets) {
    support::TempDir dir;
    // A prefix outside the usual places, so paths fixed to /usr would not be found.
    const fs::path usr = dir / "opt/somewhere";
    ASSERT_EQ(RunCommand(std::string(INK_CMAKE_COMMAND) + " --install " + INK_BINARY_DIR + " --prefix " +
                         usr.string())
                  .exitCode,
              0);
    GameRun win = WinLevelOne(usr / "bin/inkguard", dir / "data");
    EXPECT_EQ(win.exitCode, 0) << win.output;
    // Without the installed play scene it cannot start: it reads the installed assets, not the source tree.
    fs::remove(usr / "share/inkguard/assets/Scenes/GamePlay.json");
    // A fresh data directory keeps the first run's saved state out of this one; the missing scene
    // alone has to turn exit code 0 into 3.
    EXPECT_EQ(WinLevelOne(usr / "bin/inkguard", dir / "data2").exitCode, 3);
}

TEST(DebianPackage, UnpacksAndRuns) {
    support::TempDir dir;
    GameRun pack = RunCommand("cd " + dir.Path().string() + " && " + INK_CPACK_COMMAND + " -G DEB --config " +
                              INK_BINARY_DIR + "/CPackConfig.cmake -B " + (dir / "out").string());
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    // The file name carries the version the game reports, so a package built with another version
    // number fails here.
    const fs::path deb = dir / "out" / ("inkguard_" + engine::Device::AppVersion() + "_amd64.deb");
    ASSERT_TRUE(fs::is_regular_file(deb)) << pack.output;

    GameRun fields = RunCommand("dpkg-deb -f " + deb.string() + " Package Version Depends");
    EXPECT_NE(fields.output.find("Package: inkguard"), std::string::npos) << fields.output;
    // The libraries the game opens at run time are not seen by dpkg-shlibdeps; the package names them.
    for (const char* library :
         {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "librsvg2-2",
          "libcairo2", "libfontconfig1", "libcurl4", "fonts-dejavu-core"})
        EXPECT_NE(fields.output.find(library), std::string::npos) << library;

    const fs::path root = dir / "root";
    // `dpkg -x` only extracts the files: it needs no root, runs no maintainer scripts and does not
    // register the package, so the game really runs from this folder.
    GameRun unpack = RunCommand("dpkg -x " + deb.string() + " " + root.string());
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/applications" / (kId + ".desktop")));
    EXPECT_EQ(RunCommand((root / "usr/bin/inkguard").string() + " --version").output,
              "inkguard " + engine::Device::AppVersion() + "\n");
    GameRun win = WinLevelOne(root / "usr/bin/inkguard", dir / "data");
    EXPECT_EQ(win.exitCode, 0) << win.output;
}

} // namespace
