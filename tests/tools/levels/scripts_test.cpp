// The solution script as other fingers draw it: the points stay, only when and in which order they are
// drawn changes (or one stroke shrinks to a stub).

#include "engine/core/fields.h"
#include "tools/levels/scripts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using levels::ParseStrokes;

// Three strokes: 2, 3 and 2 points at two frames a point, pressed at frames 5, 40 and 80 (pauses of 31
// and 34 frames after the lifts at 9 and 46).
const std::string kScript = R"({"frame":5,"stroke":[[0,0],[1,0]],"space":"world","framesPerPoint":2})"
                            "\n"
                            R"({"frame":40,"stroke":[[0,1],[1,1],[2,1]],"space":"world","framesPerPoint":2})"
                            "\n"
                            R"({"frame":80,"stroke":[[0,2],[1,2]],"space":"world","framesPerPoint":2})"
                            "\n";

// Gives the press frame of each stroke, in script order.
std::vector<long> Frames(const std::string& script) {
    std::vector<long> frames;
    for (const auto& s : ParseStrokes(script))
        frames.push_back(s.frame);
    return frames;
}

TEST(Scripts, APauseBetweenStrokesRestsTheFingerFromOneLiftToTheNextPress) {
    // A stroke lifts at its press plus its points times the frames per point. The first lifts at 5
    // + 2 * 2 = 9, so the second starts at 9 + 60 = 69, lifts at 69 + 3 * 2 = 75, and the third
    // starts at 135.
    EXPECT_EQ(Frames(levels::PausedBetweenStrokes(kScript, 60)), (std::vector<long>{5, 69, 135}));
    // With no rest, the lifts at 9 and 16 give presses at 10 and 17. The first press never moves.
    EXPECT_EQ(Frames(levels::PausedBetweenStrokes(kScript, 0)), (std::vector<long>{5, 10, 17}))
        << "no rest: the next press comes the frame after the lift";
    EXPECT_EQ(ParseStrokes(levels::PausedBetweenStrokes(kScript, 0))[1].points,
              ParseStrokes(kScript)[1].points);
}

TEST(Scripts, AnotherOrderDrawsTheSameStrokesWithThePausesInTheirPlaces) {
    // Each number names the original stroke drawn at that place, counted from 0. Pauses belong to
    // places, not strokes: the first stroke now lifts at 9, the next starts at 9 + 31 = 40 and
    // lifts at 44, and the last starts at 44 + 34 = 78.
    const auto strokes = ParseStrokes(levels::Reordered(kScript, {2, 0, 1}));
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].points, ParseStrokes(kScript)[2].points);
    EXPECT_EQ(strokes[1].points, ParseStrokes(kScript)[0].points);
    EXPECT_EQ(strokes[2].points, ParseStrokes(kScript)[1].points);
    EXPECT_EQ(strokes[0].frame, 5);
    EXPECT_EQ(strokes[1].frame, strokes[0].LiftFrame() + 31);
    EXPECT_EQ(strokes[2].frame, strokes[1].LiftFrame() + 34);
}

// For n strokes there are n! - 1 other orders: none for 1, the swap for 2, and 6 - 1 = 5 for 3.
TEST(Scripts, OtherOrdersAreEveryPermutationButTheDrawnOne) {
    EXPECT_TRUE(levels::OtherOrders(1).empty());
    EXPECT_EQ(levels::OtherOrders(2), (std::vector<std::vector<int>>{{1, 0}}));
    EXPECT_EQ(levels::OtherOrders(3).size(), 5u);
}

TEST(Scripts, AStubKeepsTheStrokeCountButNotTheStrokesWork) {
    // Index 1 is the middle stroke, which runs 2 units to the right from (0, 1). Its stub keeps
    // the press frame and the starting point, and the other strokes keep all their points.
    const auto strokes = ParseStrokes(levels::WithStub(kScript, 1));
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[1].frame, 40);
    EXPECT_GE(strokes[1].points.size(), 3u) << "the game keeps strokes of three points or more";
    EXPECT_EQ(strokes[1].points.front(), (engine::Vec2{0, 1}));
    EXPECT_LT(levels::Length(strokes[1].points), 0.5f);
    EXPECT_GT(strokes[1].points.back().x, 0.0f) << "along the stroke's first direction";
    EXPECT_EQ(strokes[0].points, ParseStrokes(kScript)[0].points);
    EXPECT_EQ(strokes[2].points, ParseStrokes(kScript)[2].points);
}

TEST(Scripts, TheFingerRestsBeforeEachLiftAndLaterLinesMoveOn) {
    // The click line has no stroke, so it shows that every later line is delayed, not just
    // strokes.
    const std::string script = R"({"frame":0,"stroke":[[0,0],[1,0]],"framesPerPoint":2})"
                               "\n"
                               R"({"frame":20,"stroke":[[0,1],[1,1]],"framesPerPoint":2})"
                               "\n"
                               R"({"frame":40,"click":"A/B"})"
                               "\n";
    std::vector<engine::Json> lines;
    // The result is parsed line by line as plain JSON, because the click has to be checked as well
    // as the strokes.
    std::stringstream in(levels::PausedBeforeLift(script, 30));
    for (std::string text; std::getline(in, text);)
        lines.push_back(engine::Json::parse(text));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["stroke"].size(), 2u + 15u) << "the last point held for 15 steps of 2 frames";
    EXPECT_EQ(lines[0]["stroke"].back(), engine::Json::parse("[1,0]"));
    // Delays add up: one earlier stroke gives 20 + 30 = 50, and two give the click 40 + 60 = 100.
    // Without this shift, the first stroke, now held until frame 34, would run into the second
    // press at 20.
    EXPECT_EQ(lines[1]["frame"], 50);
    EXPECT_EQ(lines[1]["stroke"].size(), 17u);
    EXPECT_EQ(lines[2]["frame"], 100);
}

} // namespace
