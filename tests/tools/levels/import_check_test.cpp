// An imported level counts as proven only when the checker's own verdict passes: a shipped level does, a
// copy whose fail script wins is kept as a draft.

#include "game/editor/user_levels.h"
#include "tests/support/temp_dir.h"
#include "tools/levels/file_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ImportCheck, AnImportIsProvenOnlyByTheCheckersVerdict) {
    support::TempDir dir;
    levels::Session session(dir.Path() / "data");
    std::string error;
    auto file = levels::ExportShipped(session, 7, error);
    ASSERT_TRUE(file) << error;
    game::editor::UserLevels saved(dir.Path() / "levels");
    int reports = 0;
    const auto judge =
        levels::FileJudge(session, dir.Path() / "scratch", [&](const levels::CheckProgress&) { ++reports; });
    const auto good = saved.Import(game::editor::WriteLevelFile(*file), judge, error);
    ASSERT_TRUE(good) << error;
    EXPECT_GT(reports, 0) << "the check reports its progress";
    file->name = "Fail script wins";
    file->fail = file->solution;
    const auto bad = saved.Import(game::editor::WriteLevelFile(*file), judge, error);
    ASSERT_TRUE(bad) << error;
    const auto list = saved.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "fail-script-wins");
    EXPECT_FALSE(list[0].proven);
    EXPECT_EQ(list[1].id, "level7");
    EXPECT_TRUE(list[1].proven);
}

} // namespace
