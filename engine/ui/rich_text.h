#pragma once
// Rich text: "<color=#RRGGBBAA>…</color>" (or #RRGGBB) colours a span; tag names are case-insensitive
// and spans nest. <b> and <i> are accepted and ignored (the label's font decides). Anything else that
// looks like a tag, including a colour tag with a bad value, stays in the text as written.

#include "engine/core/math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// One laid-out line: its runs and its width in the measuring unit.
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

/// Splits marked-up text into runs; text outside colour tags gets `base`. Adjacent runs of one colour merge.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool richText = true);
/// The text without its markup.
std::string PlainText(const std::vector<TextRun>& runs);
/// Breaks runs into lines at '\n' and, when maxWidth > 0, at spaces so no line is wider than maxWidth
/// (a single word wider than that keeps a line of its own). `measure` gives a string's width.
std::vector<TextLine> WrapRuns(const std::vector<TextRun>& runs, float maxWidth,
                               const std::function<float(std::string_view)>& measure);

} // namespace engine::ui
