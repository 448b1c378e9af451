/*
 * Turns level text into a checked LevelFile and back. ReadLevelFile takes the text through gates
 * in a fixed order: size, encoding, nesting and JSON parsing, then the level, both scripts, the
 * optional ideas and the stroke count. The checks share one Checker, which keeps the first fault,
 * so a failed read ends with a single message. Order matters, because later steps index the
 * document without testing again what earlier ones established. Within a read, the recursive walks
 * that count pieces, hives and bees and look up prefabs rely on the nesting gate to bound their
 * depth.
 */
#include "game/editor/level_file.h"

#include "engine/core/resources.h"
#include "engine/input/script_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace game::editor {
namespace {

using engine::Json;

// The byte offset of the first sequence that is not UTF-8 (overlong forms, surrogates and code points past
// U+10FFFF included), or npos.
std::size_t FirstBadUtf8(std::string_view text) {
    // Each pass handles one whole character that starts at i, so a returned i is the lead byte of
    // the faulty sequence, not the byte where the fault showed.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        // min is the smallest code point that needs this length, and code gathers the payload
        // bits. For C3 A9 the lead gives 3 and the next byte makes it (3 << 6) | 0x29 = 0xE9,
        // above the minimum of 0x80.
        unsigned min = 0, code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07u;
        } else {
            // A continuation byte (80 to BF) with no lead before it, or a byte from F8 up, fits
            // none of the patterns above.
            return i;
        }
        // The sequence ends at i + extra, so that index must exist before the loop reads it. A
        // lone C3 at the end of the text stops here.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return i; // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Well-formed bytes can still be invalid: C0 80 decodes to 0, below its minimum of 0x80,
        // ED A0 80 to the surrogate 0xD800, and F4 90 80 80 to 0x110000, just past the last code
        // point.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return std::string_view::npos;
}

// The deepest nesting of arrays and objects, counted outside strings, stopping once past `limit`; the
// parser never sees a document deeper than that.
int Nesting(std::string_view text, int limit) {
    // [{"a": [1]}] gives 3. As the scan ends once the limit is passed, the result is at most limit
    // + 1: enough to tell that a text is too deep, not how deep it goes.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it still count as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Closers are not matched by kind, and extra ones can take depth below zero; the JSON
            // parser refuses such text afterwards.
            --depth;
        }
    }
    return deepest;
}

// Records the first fault found, as "field: reason".
class Checker {
public:
    // Returning false lets a check record its fault and stop in one statement. A later call leaves
    // the first message in place.
    bool Fail(const std::string& field, const std::string& reason) {
        if (error_.empty()) error_ = field + ": " + reason;
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    std::string error_;
};

bool IsPoint(const Json& p) {
    // The size is tested before p[0] and p[1] are read, because indexing a const array past its
    // end is undefined. [1, 2.5] passes; [1] and [1, 2, 3] do not.
    return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
           std::isfinite(p[0].get<double>()) && std::isfinite(p[1].get<double>());
}

// One script's lines: a list of objects, each with its frame, every stroke a list of points; then the
// input player's own reading of the whole script, so a line the game would refuse is refused here.
bool CheckScript(const Json& file, const std::string& key, LevelFileUse use, Checker& check,
                 std::vector<Json>& out) {
    // The key is required even in a draft, where its list may be empty. Reading an absent key from
    // a const value is undefined, so contains has to come first.
    if (!file.contains(key)) return check.Fail(key, "missing");
    const Json& lines = file[key];
    if (!lines.is_array()) return check.Fail(key, "expected a list of script lines");
    if (lines.empty() && use == LevelFileUse::Shared)
        return check.Fail(key, "expected at least one script line");
    if (lines.size() > kMaxScriptLines)
        return check.Fail(key, std::to_string(lines.size()) + " lines, more than the " +
                                   std::to_string(kMaxScriptLines) + " a script may hold");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string field = key + "[" + std::to_string(i) + "]";
        const Json& line = lines[i];
        if (!line.is_object()) return check.Fail(field, "expected an object");
        if (!line.contains("frame")) return check.Fail(field + ".frame", "missing");
        // 5.0 is stored as a floating-point number and refused. An unsigned value too big for long
        // long turns negative in the conversion, so the second test catches it.
        if (!line["frame"].is_number_integer() || line["frame"].get<long long>() < 0)
            return check.Fail(field + ".frame", "expected a whole number of frames, 0 or more");
        if (line.contains("stroke")) {
            const Json& stroke = line["stroke"];
            if (!stroke.is_array() || stroke.empty())
                return check.Fail(field + ".stroke", "expected a list of points");
            if (stroke.size() > kMaxStrokePoints)
                return check.Fail(field + ".stroke",
                                  std::to_string(stroke.size()) + " points, more than the " +
                                      std::to_string(kMaxStrokePoints) + " a stroke may hold");
            for (std::size_t p = 0; p < stroke.size(); ++p)
                if (!IsPoint(stroke[p]))
                    return check.Fail(field + ".stroke[" + std::to_string(p) + "]",
                                      "expected a point [x, y] of two finite numbers");
        }
        std::string error;
        // The line is written back as a one-line script with the field as its name. The parsed
        // result is dropped; only success and the message matter here.
        if (!engine::input::ScriptPlayer::Parse(line.dump() + "\n", field, error)) {
            // The player names the script and its line ("solution[2]:1: ..."); the field says both.
            const std::size_t at = error.find(":1: ");
            // Skipping the four characters of ":1: " leaves just the reason, which Fail puts after
            // the field again. A message without that mark is kept whole.
            return check.Fail(field, at == std::string::npos ? error : error.substr(at + 4));
        }
        // After a failure, out still holds the lines before the fault; ReadLevelFile then drops
        // the whole LevelFile.
        out.push_back(line);
    }
    return true;
}

// The objects under a level's root, nested ones included.
int Pieces(const Json& node) {
    // The root itself is not counted. A root with two children, one of which has a child of its
    // own, gives (1 + 1) + 1 = 3.
    int pieces = 0;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json& child : *children)
            if (child.is_object()) pieces += 1 + Pieces(child);
    return pieces;
}

std::string Number(double value) {
    char text[32];
    // %g drops needless zeros, so a limit of 60 reads "60" in a message, where std::to_string
    // would give "60.000000".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The hives under a level's root: objects made from a prefab of the Hives folder.
int Hives(const Json& node) {
    int hives = 0;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json& child : *children)
            if (child.is_object()) {
                const auto prefab = child.find("prefab");
                hives += prefab != child.end() && prefab->is_string() &&
                                 prefab->get<std::string>().starts_with("Hives/")
                             ? 1
                             : 0;
                // The search goes on below a hive too, so a hive nested inside another one counts
                // as well.
                hives += Hives(child);
            }
    return hives;
}

// The bees a level's spawn lists name, wherever they sit in the document; `bad` is set to the field of a
// count that is not a whole number of 0 or more.
long long Bees(const Json& node, const std::string& field, std::string& bad) {
    long long bees = 0;
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "listStepBeeSpawn" && value.is_array()) {
                for (std::size_t i = 0; i < value.size(); ++i)
                    if (value[i].is_object() && value[i].contains("count")) {
                        const Json& count = value[i]["count"];
                        // Capping each count before it is added keeps the total far inside long
                        // long. The sum has its own limit in CheckLevel: two counts of 200 pass
                        // here and fail there as 400.
                        if (!count.is_number_integer() || count.get<long long>() < 0 ||
                            count.get<long long>() > kMaxLevelBees) {
                            bad = field + "." + key + "[" + std::to_string(i) + "].count";
                            return 0;
                        }
                        bees += count.get<long long>();
                    }
            } else {
                bees += Bees(value, field + "." + key, bad);
            }
            // Once bad is set the total no longer matters. Stopping here keeps a later entry from
            // overwriting the field path of the first bad count.
            if (!bad.empty()) return 0;
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size() && bad.empty(); ++i)
            bees += Bees(node[i], field + "[" + std::to_string(i) + "]", bad);
    }
    return bees;
}

// The level document: an object rooted in a LevelController with its rule data, children as objects.
bool CheckLevel(const Json& file, LevelFileUse use, Checker& check) {
    if (!file.contains("level")) return check.Fail("level", "missing");
    const Json& level = file["level"];
    if (!level.is_object()) return check.Fail("level", "expected a level document (an object)");
    // StrokesOf later reads the components without tests of its own, so the checks from here to
    // the end of the loop are also its preconditions.
    if (!level.contains("components") || !level["components"].is_array())
        return check.Fail("level.components", "expected a list of components");
    bool controller = false;
    for (std::size_t i = 0; i < level["components"].size(); ++i) {
        const Json& c = level["components"][i];
        const std::string field = "level.components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return check.Fail(field + ".type", "expected a component type name");
        // Other component types need only a type name here; the walks further down still look
        // through them for bee counts and prefab names.
        if (c["type"] != "LevelController") continue;
        controller = true;
        // A shared level has someone to guard and something to guard against; a draft may not have yet.
        for (const char* list : {"dogSpawn", "beehives"})
            if (use == LevelFileUse::Shared && (!c.contains(list) || !c[list].is_array() || c[list].empty()))
                return check.Fail(field + "." + list, std::string("expected at least one ") +
                                                          (list == std::string("dogSpawn") ? "dog" : "hive"));
        if (!c.contains("data") || !c["data"].is_object())
            return check.Fail(field + ".data", "expected the level's rules");
        // The limits below accept fractions. Without this test a drawCount of 2.5 would pass, and
        // StrokesOf would skip it and fall back to 1.
        if (c["data"].contains("drawCount") && !c["data"]["drawCount"].is_number_integer())
            return check.Fail(field + ".data.drawCount", "expected a whole number of strokes");
        struct Limit {
            const char* rule;
            double most;
        };
        // An absent rule passes. A present one must be a number above 0 and may equal its limit: a
        // drawCount of 4 passes, 0 and 5 do not.
        for (const Limit limit : {Limit{"time", kMaxLevelSeconds}, Limit{"drawCount", kMaxLevelStrokes},
                                  Limit{"drawLengthMax", kMaxLevelInk}})
            if (c["data"].contains(limit.rule) &&
                (!c["data"][limit.rule].is_number() || c["data"][limit.rule].get<double>() <= 0 ||
                 c["data"][limit.rule].get<double>() > limit.most))
                return check.Fail(field + ".data." + limit.rule,
                                  "expected a number above 0 and at most " + Number(limit.most));
    }
    if (!controller) return check.Fail("level.components", "no LevelController: this is not a level");
    if (level.contains("children")) {
        if (!level["children"].is_array()) return check.Fail("level.children", "expected a list of objects");
        for (std::size_t i = 0; i < level["children"].size(); ++i)
            if (!level["children"][i].is_object())
                return check.Fail("level.children[" + std::to_string(i) + "]", "expected an object");
    }
    if (const int pieces = Pieces(level); pieces > kMaxLevelPieces)
        return check.Fail("level.children", std::to_string(pieces) + " pieces, more than the " +
                                                std::to_string(kMaxLevelPieces) + " a level may hold");
    if (const int hives = Hives(level); hives > kMaxLevelHives)
        return check.Fail("level.children", std::to_string(hives) + " hives, more than the " +
                                                std::to_string(kMaxLevelHives) + " a level may hold");
    std::string bad;
    // The field is tested before the total, because a bad count cuts the walk short and leaves the
    // sum incomplete.
    if (const long long bees = Bees(level, "level", bad); !bad.empty())
        return check.Fail(bad, "expected a whole number of bees, 0 or more");
    else if (bees > kMaxLevelBees)
        return check.Fail("level", std::to_string(bees) + " bees, more than the " +
                                       std::to_string(kMaxLevelBees) + " a level may release");
    if (const std::string missing = MissingPrefab(level); !missing.empty()) {
        // MissingPrefab joins field and reason with ": ", so the text is split there, into
        // "level.children[3].prefab" and "no such prefab ...", for Fail to join again.
        const std::size_t colon = missing.find(": ");
        return check.Fail(missing.substr(0, colon), missing.substr(colon + 2));
    }
    return true;
}

bool CheckIdeas(const Json& ideas, Checker& check) {
    if (!ideas.is_object()) return check.Fail("ideas", "expected an object");
    if (!ideas.contains("idea")) return check.Fail("ideas.idea", "missing");
    const Json& idea = ideas["idea"];
    // The empty list needs its own test, since all_of is true for an empty range.
    const bool names =
        idea.is_string() || (idea.is_array() && !idea.empty() &&
                             std::ranges::all_of(idea, [](const Json& n) { return n.is_string(); }));
    if (!names) return check.Fail("ideas.idea", "expected an idea's name or a list of names");
    // role and orderMatters may be left out; they are tested only when present.
    if (ideas.contains("role") &&
        (!ideas["role"].is_string() ||
         (ideas["role"] != "teaches" && ideas["role"] != "uses" && ideas["role"] != "combines")))
        return check.Fail("ideas.role", "expected \"teaches\", \"uses\" or \"combines\"");
    if (ideas.contains("orderMatters") && !ideas["orderMatters"].is_boolean())
        return check.Fail("ideas.orderMatters", "expected true or false");
    return true;
}

// The strokes the level takes (its LevelController's drawCount, 1 unless it says).
int StrokesOf(const Json& level) {
    // Needs a level that CheckLevel has passed: type and data are read without contains, and the
    // count fits an int because it was limited to kMaxLevelStrokes. With several controllers, the
    // first that has a drawCount decides.
    for (const Json& c : level["components"])
        if (c["type"] == "LevelController" && c["data"].contains("drawCount") &&
            c["data"]["drawCount"].is_number_integer())
            return c["data"]["drawCount"].get<int>();
    return 1;
}

// Walks every object of a document for "prefab" names, with the field path that leads to each.
std::string FindMissingPrefab(const Json& node, const std::string& field) {
    if (node.is_object()) {
        // The key is checked in every object the walk reaches, component data included, not just
        // in children. Null or an empty name is refused like an unknown one.
        if (auto p = node.find("prefab"); p != node.end()) {
            if (!p->is_string() || p->get<std::string>().empty())
                return field + ".prefab: expected a prefab path";
            if (!engine::Resources::Exists(p->get<std::string>(), typeid(engine::Prefab)))
                return field + ".prefab: no such prefab \"" + p->get<std::string>() + "\"";
        }
        // The empty string means nothing is missing, so the first non-empty result ends the walk
        // and goes up unchanged with its full path.
        for (const auto& [key, value] : node.items())
            if (std::string missing = FindMissingPrefab(value, field + "." + key); !missing.empty())
                return missing;
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            if (std::string missing = FindMissingPrefab(node[i], field + "[" + std::to_string(i) + "]");
                !missing.empty())
                return missing;
    }
    return "";
}

} // namespace

std::string MissingPrefab(const Json& level) {
    return FindMissingPrefab(level, "level");
}

std::optional<LevelFile> ReadLevelFile(std::string_view text, std::string& error, LevelFileUse use) {
    Checker check;
    // Goes through the same Checker as the check functions, so every refusal has the "field:
    // reason" form.
    auto refuse = [&](const std::string& field, const std::string& reason) {
        check.Fail(field, reason);
        error = check.Error();
        return std::nullopt;
    };
    // Size comes first because the steps after it cost time in proportion to the text.
    if (text.size() > kMaxLevelFileBytes)
        return refuse("file", std::to_string(text.size()) + " bytes, more than the " +
                                  std::to_string(kMaxLevelFileBytes) + " a level file may hold");
    // Runs before the parser so that the message can give the byte offset; a failed parse reports
    // no position.
    if (const std::size_t bad = FirstBadUtf8(text); bad != std::string_view::npos)
        return refuse("file", "not UTF-8 text (byte " + std::to_string(bad) + ")");
    // 64 levels pass and 65 do not. The recursive walks over the parsed document use stack for
    // each level, so this has to come before them.
    if (Nesting(text, kMaxLevelFileNesting) > kMaxLevelFileNesting)
        return refuse("file", "nested deeper than " + std::to_string(kMaxLevelFileNesting) + " levels");
    // The last argument turns exceptions off: a failed parse comes back as a discarded value,
    // which must be tested before doc is read.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return refuse("file", "not JSON (cut short or damaged)");
    if (!doc.is_object()) return refuse("file", "expected an exported level (an object)");

    LevelFile file;
    if (!doc.contains("format")) return refuse("format", "missing");
    if (!doc["format"].is_number_integer() || doc["format"].get<long long>() < 1)
        return refuse("format", "expected a format version, 1 or more");
    // The version is judged before the remaining fields, so a newer file gets the advice to update
    // rather than a complaint about one of them.
    if (doc["format"].get<long long>() > kLevelFileFormat)
        return refuse("format", "version " + std::to_string(doc["format"].get<long long>()) +
                                    " is newer than this game reads (" + std::to_string(kLevelFileFormat) +
                                    "): update the game");
    file.format = doc["format"].get<int>();
    if (!doc.contains("name")) return refuse("name", "missing");
    if (!doc["name"].is_string() || doc["name"].get<std::string>().empty())
        return refuse("name", "expected the level's name");
    file.name = doc["name"].get<std::string>();
    if (file.name.size() > kMaxLevelNameBytes)
        return refuse("name", "longer than " + std::to_string(kMaxLevelNameBytes) + " bytes");
    // The level goes first because StrokesOf below depends on its checks. The chain stops at the
    // first failure, and CheckIdeas runs only when the optional part is there.
    if (!CheckLevel(doc, use, check) || !CheckScript(doc, "solution", use, check, file.solution) ||
        !CheckScript(doc, "fail", use, check, file.fail) ||
        (doc.contains("ideas") && !CheckIdeas(doc["ideas"], check))) {
        error = check.Error();
        return std::nullopt;
    }
    // Play starts once every stroke the level allows is drawn: a script with another count was made for
    // another level.
    const int strokes = StrokesOf(doc["level"]);
    for (const auto& [key, lines] : {std::pair{"solution", &file.solution}, std::pair{"fail", &file.fail}}) {
        const auto drawn =
            std::ranges::count_if(*lines, [](const Json& line) { return line.contains("stroke"); });
        // With a drawCount of 2, each script needs exactly two lines with a stroke; lines without
        // one are not counted. A draft is excused only while the script is empty.
        if (drawn != strokes && !(use == LevelFileUse::Draft && lines->empty()))
            return refuse(key, "draws " + std::to_string(drawn) + " strokes, the level takes " +
                                   std::to_string(strokes) + " (a script for another level?)");
    }
    // Only the known fields are carried over, so other top-level keys are gone when the level is
    // written again.
    file.level = doc["level"];
    if (doc.contains("ideas")) file.ideas = doc["ideas"];
    return file;
}

std::string WriteLevelFile(const LevelFile& file) {
    // The text must depend on the content alone: UserLevels compares it byte for byte with the
    // saved file to tell whether a verdict belongs to that level.
    Json doc{{"format", file.format},
             {"name", file.name},
             {"level", file.level},
             {"solution", file.solution},
             {"fail", file.fail}};
    if (file.ideas) doc["ideas"] = *file.ideas;
    return doc.dump(1) + "\n";
}

std::string ScriptText(const std::vector<Json>& lines) {
    std::string text;
    // dump without an indent keeps a value on one line and escapes line breaks inside strings, so
    // each newline in the result ends a script line.
    for (const Json& line : lines)
        text += line.dump() + "\n";
    return text;
}

std::optional<std::vector<Json>> ScriptLines(std::string_view text, std::string& error) {
    std::vector<Json> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline; it then runs to the end of the text, and start moves
        // past the size, which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            error = "line " + std::to_string(number) + ": not JSON";
            return std::nullopt;
        }
        // Any JSON value is accepted here; CheckScript tests the shape of a line when a level file
        // is read.
        lines.push_back(std::move(j));
    }
    return lines;
}

} // namespace game::editor
