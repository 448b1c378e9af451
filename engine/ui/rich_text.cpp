/*
 * Turns marked-up text into coloured runs and breaks runs into lines. ParseRichText scans once
 * from left to right, with a stack whose top is the current colour. WrapRuns cuts the runs into
 * words and then fills lines greedily, measuring with the caller's function. Both add text through
 * Append, which merges neighbouring runs of one colour and never stores an empty one.
 */
#include "engine/ui/rich_text.h"

#include <cctype>

namespace engine::ui {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, and a plain char may be negative
    // for UTF-8 bytes, hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color});
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, text, base);
        return runs;
    }
    // The base colour stays at the bottom: a closing tag pops only while more than one entry is
    // left, so back() is valid throughout.
    std::vector<Color> stack{base};
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            Append(runs, text.substr(i), stack.back());
            break;
        }
        Append(runs, text.substr(i, open - i), stack.back());
        std::size_t close = text.find('>', open);
        // With no closing bracket the rest is ordinary text, so 1<2 keeps its sign.
        if (close == std::string_view::npos) {
            Append(runs, text.substr(open), stack.back());
            break;
        }
        std::string_view tag = text.substr(open + 1, close - open - 1);
        bool known = true;
        if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=")) {
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // The '#' is demanded here, whatever ParseHexColor itself accepts; the emptiness test
            // must come before front().
            if (auto c = ParseHexColor(value); c && !value.empty() && value.front() == '#')
                stack.push_back(*c);
            else
                known = false;
        } else if (EqualsNoCase(tag, "/color")) {
            if (stack.size() > 1)
                stack.pop_back();
            else
                known = false;
        } else if (!(EqualsNoCase(tag, "b") || EqualsNoCase(tag, "/b") || EqualsNoCase(tag, "i") ||
                     EqualsNoCase(tag, "/i"))) {
            known = false;
        }
        if (!known) Append(runs, text.substr(open, close - open + 1), stack.back());
        i = close + 1;
    }
    return runs;
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs)
        out += r.text;
    return out;
}

std::vector<TextLine> WrapRuns(const std::vector<TextRun>& runs, float maxWidth,
                               const std::function<float(std::string_view)>& measure) {
    // Words (with the colour of each piece) are the unit of breaking; spaces stay with the word before.
    struct Piece {
        std::string text;
        Color color;
        bool newline = false;
    };
    // A line break becomes a word of its own. The letter a, two breaks and the letter b give: a,
    // break, empty, break, b. The empty word is skipped later, but each break still opens a line,
    // so the blank line survives.
    std::vector<std::vector<Piece>> words(1);
    for (const TextRun& run : runs) {
        for (char ch : run.text) {
            if (ch == '\n') {
                words.push_back({Piece{"", run.color, true}});
                words.emplace_back();
                continue;
            }
            auto& word = words.back();
            if (word.empty() || word.back().color != run.color || word.back().newline)
                word.push_back({"", run.color});
            word.back().text += ch;
            if (ch == ' ') words.emplace_back();
        }
    }
    std::vector<TextLine> lines(1);
    auto lineText = [](const TextLine& line) {
        std::string all;
        for (const TextRun& r : line.runs)
            all += r.text;
        return all;
    };
    for (const auto& word : words) {
        if (word.empty()) continue;
        if (word.front().newline) {
            lines.emplace_back();
            continue;
        }
        TextLine& line = lines.back();
        // An empty line takes its word unmeasured; breaking there would only put a blank line
        // above a word that is too wide anyway.
        if (maxWidth > 0 && !line.runs.empty()) {
            // Trailing spaces do not count against the width.
            std::string candidate = lineText(line);
            for (const Piece& p : word)
                candidate += p.text;
            while (!candidate.empty() && candidate.back() == ' ')
                candidate.pop_back();
            // At 10 units a character and maxWidth 50, "ab " followed by "cd " is measured as "ab
            // cd", exactly 50, and stays on the line.
            if (measure(candidate) > maxWidth) lines.emplace_back();
        }
        TextLine& target = lines.back();
        for (const Piece& p : word)
            Append(target.runs, p.text, p.color);
    }
    for (TextLine& line : lines) {
        if (!line.runs.empty()) {
            std::string& last = line.runs.back().text;
            while (!last.empty() && last.back() == ' ')
                last.pop_back();
            if (last.empty()) line.runs.pop_back();
        }
        // Measured after the trim, so the width leaves out the spaces removed above.
        line.width = measure(lineText(line));
    }
    return lines;
}

} // namespace engine::ui
