// The include rules hold on the whole tree, and the checker finds each kind of break in a small planted
// tree (planted/): a layer reaching up (with quotes or brackets), an internal header used from outside its
// module, and a wrapped library in a public header or above the engine.

#include "include_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Described(const std::vector<layering::Violation>& violations) {
    std::vector<std::string> lines;
    for (const layering::Violation& v : violations)
        lines.push_back(layering::Describe(v));
    return lines;
}

TEST(IncludeRules, HoldOnTheTree) {
    const layering::Report report = layering::CheckIncludes(INK_SOURCE_DIR, {"tests/layering/planted"});
    EXPECT_GT(report.files, 300) << "the whole tree was read";
    EXPECT_EQ(Described(report.violations), std::vector<std::string>{});
}

TEST(IncludeRules, CatchEveryPlantedBreakAndNothingElse) {
    const layering::Report report =
        layering::CheckIncludes(std::string(INK_SOURCE_DIR) + "/tests/layering/planted");
    EXPECT_EQ(report.files, 9);
    const std::vector<std::string> expected{
        "bench/physics_bench.cpp:1: includes \"engine/physics/detail/simulation.h\": "
        "engine/physics/detail/ is internal to engine/physics/",
        "engine/core/reaches_up.h:4: includes \"game/gameplay/level.h\": engine/ must not include game/",
        "engine/render/renderer.h:2: includes \"SDL2/SDL.h\": SDL stays out of the engine's public headers",
        "game/actors/peeks.cpp:3: includes \"engine/physics/detail/simulation.h\": "
        "engine/physics/detail/ is internal to engine/physics/",
        "game/actors/peeks.cpp:4: includes \"SDL.h\": SDL is used through the engine only",
        "toolkit/reaches_up.cpp:2: includes \"app/runner.h\": toolkit/ must not include app/",
        "toolkit/reaches_up.cpp:3: includes \"services/remote_config.h\": toolkit/ must not include "
        "services/",
    };
    EXPECT_EQ(Described(report.violations), expected);
}

} // namespace
