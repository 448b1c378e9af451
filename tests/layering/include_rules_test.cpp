// The include rules hold on the whole tree, and the checker finds each kind of break in a small planted
// tree (planted/): a layer reaching up (with quotes or brackets), game/ and services/ reaching into each
// other, a library of game/ reaching up or sideways, screens/ included from below or reaching into app/,
// an internal header used from outside its module, and a wrapped library in a public header or above the
// engine.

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
    EXPECT_EQ(report.files, 18);
    const std::vector<std::string> expected{
        "bench/physics_bench.cpp:1: includes \"engine/physics/detail/simulation.h\": "
        "engine/physics/detail/ is internal to engine/physics/",
        "engine/core/reaches_up.h:4: includes \"game/gameplay/level.h\": engine/ must not include game/",
        "engine/render/renderer.h:2: includes \"SDL2/SDL.h\": SDL stays out of the engine's public headers",
        "game/actors/peeks.cpp:3: includes \"engine/physics/detail/simulation.h\": "
        "engine/physics/detail/ is internal to engine/physics/",
        "game/actors/peeks.cpp:4: includes \"SDL.h\": SDL is used through the engine only",
        "game/actors/reaches_up.h:3: includes \"game/gameplay/level.h\": game/actors/ must not include "
        "game/gameplay/",
        "game/actors/reaches_up.h:4: includes \"services/qn_ads.h\": game/ must not include services/",
        "game/actors/reaches_up.h:5: includes \"screens/home_screen.h\": game/ must not include screens/",
        "game/actors/reaches_up.h:6: includes \"app/runner.h\": game/ must not include app/",
        "game/collection/sideways.cpp:2: includes \"game/actors/peeks.h\": game/collection/ must not include "
        "game/actors/",
        "game/collection/sideways.cpp:3: includes \"game/drawing/stroke.h\": game/collection/ must not "
        "include game/drawing/",
        "game/progression/reaches_up.cpp:2: includes \"game/drawing/stroke.h\": game/progression/ must not "
        "include game/drawing/",
        "game/progression/reaches_up.cpp:3: includes \"game/gameplay/level.h\": game/progression/ must not "
        "include game/gameplay/",
        "screens/home_screen.cpp:3: includes \"app/runner.h\": screens/ must not include app/",
        "services/reaches_over.cpp:4: includes \"game/progression/key.h\": services/ must not include game/",
        "services/reaches_over.cpp:5: includes \"screens/home_screen.h\": services/ must not include "
        "screens/",
        "toolkit/reaches_up.cpp:2: includes \"app/runner.h\": toolkit/ must not include app/",
        "toolkit/reaches_up.cpp:3: includes \"services/remote_config.h\": toolkit/ must not include "
        "services/",
        "tools/editor/main.cpp:2: includes \"screens/home_screen.h\": tools/ must not include screens/",
    };
    EXPECT_EQ(Described(report.violations), expected);
}

} // namespace
