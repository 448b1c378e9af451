/*
 * Rewrites a solution script, one JSON object per line, into variants with other timing, stroke
 * order or a shortened stroke. Most edits go through ParseStrokes and WriteStrokes, so their
 * output holds stroke lines alone; PausedBeforeLift edits the lines in place and keeps the others.
 * Timing rests on LiftFrame: where strokes are retimed, they are handled first to last, because
 * each press is computed from the already moved lift before it.
 */
#include "tools/levels/scripts.h"

#include "engine/core/fields.h"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace levels {
namespace {

// A stub's points: three short steps along the stroke's first direction, enough for the game to count a
// stroke (it keeps strokes of three points or more) and too small to shield anything.
constexpr int kStubPoints = 4;
// With four points the stub reaches 3 * 0.12 = 0.36 from its start.
constexpr float kStubStep = 0.12f;

} // namespace

// Parsing is told not to throw, so malformed lines come back discarded and are skipped.
// framesPerPoint is raised to at least 1, which keeps LiftFrame from falling before the press. A
// stroke left without usable points still takes an index.
std::vector<ScriptStroke> ParseStrokes(const std::string& script) {
    std::vector<ScriptStroke> strokes;
    std::stringstream in(script);
    for (std::string text; std::getline(in, text);) {
        engine::Json line = engine::Json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("stroke") ||
            !line["stroke"].is_array())
            continue;
        ScriptStroke stroke;
        stroke.frame = line.value("frame", 0L);
        stroke.framesPerPoint = std::max(1L, line.value("framesPerPoint", 1L));
        for (const auto& p : line["stroke"])
            if (p.is_array() && p.size() >= 2)
                stroke.points.push_back({p[0].get<float>(), p[1].get<float>()});
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

// The space is written as world without any conversion, so the points must already be world
// coordinates.
std::string WriteStrokes(const std::vector<ScriptStroke>& strokes) {
    std::ostringstream out;
    for (const ScriptStroke& s : strokes) {
        engine::Json points = engine::Json::array();
        for (engine::Vec2 p : s.points)
            points.push_back({p.x, p.y});
        out << engine::Json{{"frame", s.frame},
                            {"stroke", points},
                            {"space", "world"},
                            {"framesPerPoint", s.framesPerPoint}}
                   .dump()
            << "\n";
    }
    return out.str();
}

std::string PausedBeforeLift(const std::string& script, int frames) {
    std::stringstream in(script), out;
    std::string text;
    long shift = 0;
    while (std::getline(in, text)) {
        engine::Json line = engine::Json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("frame")) {
            out << text << "\n";
            continue;
        }
        // shift holds the pauses of earlier strokes only; this stroke's own pause is added after
        // its frame is set, so it delays just the lines that follow.
        line["frame"] = line["frame"].get<long>() + shift;
        if (line.contains("stroke") && line["stroke"].is_array() && !line["stroke"].empty()) {
            const long perPoint = std::max(1L, line.value("framesPerPoint", 1L));
            // Rounds up to whole points: 30 frames at 4 per point give 33 / 4 = 8 repeats, a hold
            // of 32 frames, and later lines move by those 32.
            const long repeats = (frames + perPoint - 1) / perPoint;
            // A copy, because a reference into the array could dangle once push_back reallocates
            // it.
            const engine::Json last = line["stroke"].back();
            for (long i = 0; i < repeats; ++i)
                line["stroke"].push_back(last);
            shift += repeats * perPoint;
        }
        out << line.dump() << "\n";
    }
    return out.str();
}

std::string PausedBetweenStrokes(const std::string& script, int frames) {
    std::vector<ScriptStroke> strokes = ParseStrokes(script);
    // The first stroke keeps its frame. If it presses at 20 with 10 points of 2 frames, it lifts
    // at 40, and a pause of 30 puts the next press at 70.
    for (std::size_t i = 1; i < strokes.size(); ++i)
        strokes[i].frame = strokes[i - 1].LiftFrame() + std::max(1, frames);
    return WriteStrokes(strokes);
}

// Indices out of range are dropped. Pauses belong to the place, not the stroke: with 12 frames
// between two drawn strokes, order {1, 0} presses stroke 1 at the script's first frame and stroke
// 0 12 frames after stroke 1 lifts.
std::string Reordered(const std::string& script, const std::vector<int>& order) {
    const std::vector<ScriptStroke> drawn = ParseStrokes(script);
    std::vector<ScriptStroke> strokes;
    for (int index : order)
        if (index >= 0 && index < static_cast<int>(drawn.size()))
            strokes.push_back(drawn[static_cast<std::size_t>(index)]);
    for (std::size_t i = 0; i < strokes.size() && i < drawn.size(); ++i) {
        // The i-th press keeps the pause the drawn script had before its i-th stroke.
        const long pause = i == 0 ? 0 : drawn[i].frame - drawn[i - 1].LiftFrame();
        strokes[i].frame = i == 0 ? drawn[0].frame : strokes[i - 1].LiftFrame() + std::max(1L, pause);
    }
    return WriteStrokes(strokes);
}

std::string WithStub(const std::string& script, int index) {
    std::vector<ScriptStroke> strokes = ParseStrokes(script);
    if (index < 0 || index >= static_cast<int>(strokes.size()) ||
        strokes[static_cast<std::size_t>(index)].points.empty())
        return WriteStrokes(strokes);
    ScriptStroke& stub = strokes[static_cast<std::size_t>(index)];
    // Copied, since the points are cleared before the stub is built from it.
    const engine::Vec2 start = stub.points.front();
    engine::Vec2 direction{1, 0};
    for (engine::Vec2 p : stub.points)
        if (engine::Vec2::Distance(p, start) > 1e-3f) {
            // Taken from the first point clearly away from the start, which avoids dividing by a
            // distance near zero; if all points coincide, the stub runs along +x.
            direction = (p - start) * (1.0f / engine::Vec2::Distance(p, start));
            break;
        }
    stub.points.clear();
    for (int i = 0; i < kStubPoints; ++i)
        stub.points.push_back(start + direction * (kStubStep * static_cast<float>(i)));
    // The strokes after it keep their frames: the stub ends sooner, so the pause before the next grows.
    return WriteStrokes(strokes);
}

std::vector<std::vector<int>> OtherOrders(int count) {
    std::vector<std::vector<int>> orders;
    std::vector<int> order(static_cast<std::size_t>(std::max(0, count)));
    std::iota(order.begin(), order.end(), 0);
    // Starting sorted, next_permutation visits each later order and returns false on wrapping
    // round, so the drawn order is left out. Three strokes give 5 orders, one or none gives none.
    while (std::next_permutation(order.begin(), order.end()))
        orders.push_back(order);
    return orders;
}

} // namespace levels
