/*
 * Checks the path from marked-up text to wrapped lines. ParseRichText cuts a string into runs of
 * text and colour, WrapRuns breaks such runs into measured lines, and PlainText joins a line's
 * runs into one string. Runs are compared whole, so a cut in the wrong place fails as surely as a
 * wrong colour.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

TEST(RichText, ColourTagsInEitherCaseMakeRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // The alpha byte 0x80 is 128, so the value is 128/255, about 0.502, and not 0.5.
    const Color halfGreen{0, 1, 0, 128.0f / 255};
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"a <color=#FF0000FF>red</color> b", {{"a ", kWhite}, {"red", kRed}, {" b", kWhite}}},
        {"<COLOR=#ff0000>red</COLOR>", {{"red", kRed}}},
        {"<Color=#00FF0080>x<color=#FF0000FF>y</color>z</color>",
         {{"x", halfGreen}, {"y", kRed}, {"z", halfGreen}}},
        {"<b>bold</b> <i>it</i>", {{"bold it", kWhite}}},
        // Faulty markup stays as text.
        {"<color=red>x</color>", {{"<color=red>x</color>", kWhite}}},
        {"1 < 2 <size=3>", {{"1 < 2 <size=3>", kWhite}}},
        {"open <color=#FF0000FF>end", {{"open ", kWhite}, {"end", kRed}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.text, kWhite), c.runs) << c.text;
    // With the third argument false, even well-formed tags stay in the text as one run.
    EXPECT_EQ(ParseRichText("<color=#FF0000FF>x</color>", kWhite, false),
              (std::vector<TextRun>{{"<color=#FF0000FF>x</color>", kWhite}}));
}

TEST(RichText, HexColours) {
    EXPECT_EQ(ParseHexColor("#FFFFFF"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ParseHexColor("000000FF"), (Color{0, 0, 0, 1}));
    EXPECT_FALSE(ParseHexColor("#FFF"));
    EXPECT_FALSE(ParseHexColor("#GG0000"));
}

TEST(RichText, WrapsAtSpacesKeepingColours) {
    auto measure = [](std::string_view s) { return static_cast<float>(s.size()); }; // one unit per byte
    // The limit is 9 units: "one two" takes 7, but "three four" would take 10 and so is split.
    // "four five" would fit exactly, so it is the newline that parts those two.
    auto lines =
        WrapRuns(ParseRichText("one <color=#FF0000FF>two three</color> four\nfive", kWhite), 9, measure);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].runs, (std::vector<TextRun>{{"one ", kWhite}, {"two", kRed}}));
    EXPECT_EQ(lines[1].runs, (std::vector<TextRun>{{"three", kRed}}));
    EXPECT_EQ(lines[1].width, 5.0f); // the trailing space does not count
    EXPECT_EQ(lines[2].runs, (std::vector<TextRun>{{"four", kWhite}}));
    EXPECT_EQ(PlainText(lines[3].runs), "five");
}

} // namespace
