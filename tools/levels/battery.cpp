#include "tools/levels/battery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levels {
namespace {

using engine::Vec2;

constexpr float kStep = 0.2f;     // spacing of the points of a generated stroke
constexpr float kDogFeet = 0.55f; // below the spawn point
constexpr float kDogEars = 1.25f; // above the spawn point
constexpr float kDogHalf = 0.65f; // half the dog's width

// A straight segment sampled every kStep.
Polyline Segment(Vec2 a, Vec2 b) {
    Polyline line;
    int n = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(a, b) / kStep)));
    for (int i = 0; i <= n; ++i)
        line.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
    return line;
}

// Corner points joined by sampled segments.
Polyline Path(const std::vector<Vec2>& corners) {
    Polyline line;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        Polyline piece = Segment(corners[i], corners[i + 1]);
        line.insert(line.end(), piece.begin() + (line.empty() ? 0 : 1), piece.end());
    }
    return line;
}

// The first `length` units of a line.
Polyline Truncate(const Polyline& line, float length) {
    Polyline out;
    float walked = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) {
            float step = Vec2::Distance(line[i - 1], line[i]);
            if (walked + step > length) {
                out.push_back(line[i - 1] + (line[i] - line[i - 1]) * ((length - walked) / step));
                break;
            }
            walked += step;
        }
        out.push_back(line[i]);
    }
    return out;
}

// Half the width the dogs take together.
float halfSpanOf(float minX, float maxX) {
    return (maxX - minX) / 2 + kDogHalf;
}

struct Frame {
    float left, right, bottom, top; // drawable area (a margin inside the screen)
};

Polyline Clip(Polyline line, const Frame& f) {
    for (Vec2& p : line) {
        p.x = std::clamp(p.x, f.left, f.right);
        p.y = std::clamp(p.y, f.bottom, f.top);
    }
    return line;
}

// A horizontal line of `length` centred on x at height y.
Polyline Flat(float x, float y, float length) {
    return Segment({x - length / 2, y}, {x + length / 2, y});
}

// A line of `length` through `centre`, tilted by `degrees`.
Polyline Slant(Vec2 centre, float degrees, float length) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    Vec2 half{std::cos(r) * length / 2, std::sin(r) * length / 2};
    return Segment(centre - half, centre + half);
}

// An arch of half-width w and height h whose feet stand at `base`.
Polyline Arch(Vec2 base, float w, float h) {
    Polyline line;
    int n = std::max(6, static_cast<int>(std::ceil(std::numbers::pi_v<float> * std::max(w, h) / kStep)));
    for (int i = 0; i <= n; ++i) {
        float a = std::numbers::pi_v<float> * (1.0f - static_cast<float>(i) / static_cast<float>(n));
        line.push_back({base.x + std::cos(a) * w, base.y + std::sin(a) * h});
    }
    return line;
}

// A closed loop around a centre, starting and ending below it.
Polyline Ring(Vec2 centre, float rx, float ry) {
    Polyline line;
    int n =
        std::max(12, static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * std::max(rx, ry) / kStep)));
    for (int i = 0; i <= n; ++i) {
        float a = -std::numbers::pi_v<float> / 2 +
                  2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        line.push_back({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
    }
    return line;
}

// A zigzag of `teeth` teeth between x0 and x1 around height y.
Polyline Zigzag(float x0, float x1, float y, float amplitude, int teeth) {
    std::vector<Vec2> corners;
    for (int i = 0; i <= teeth * 2; ++i)
        corners.push_back({x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(teeth * 2),
                           y + ((i % 2) ? amplitude : -amplitude)});
    return Path(corners);
}

// A wave of `waves` periods between x0 and x1 around height y.
Polyline Wave(float x0, float x1, float y, float amplitude, float waves) {
    Polyline line;
    int n = std::max(8, static_cast<int>(std::ceil((x1 - x0) / (kStep * 0.7f))));
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        line.push_back(
            {x0 + (x1 - x0) * t, y + amplitude * std::sin(t * waves * 2 * std::numbers::pi_v<float>)});
    }
    return line;
}

// A loop around a centre, shrinking as it turns (a scribbled spiral).
Polyline Spiral(Vec2 centre, float radius, float turns) {
    Polyline line;
    int n = static_cast<int>(turns * 28);
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        float a = t * turns * 2 * std::numbers::pi_v<float> + std::numbers::pi_v<float> / 2;
        float r = radius * (1.0f - 0.45f * t);
        line.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return line;
}

} // namespace

float Length(const Polyline& line) {
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        total += Vec2::Distance(line[i - 1], line[i]);
    return total;
}

float DistanceTo(Vec2 point, const Polyline& line) {
    if (line.empty()) return INFINITY;
    float best = Vec2::Distance(point, line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        Vec2 a = line[i - 1], ab = line[i] - a;
        float len2 = ab.SqrMagnitude();
        float t = len2 > 0 ? std::clamp(Vec2::Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Vec2::Distance(point, a + ab * t));
    }
    return best;
}

std::vector<Polyline> SplitStroke(const Polyline& line, int parts) {
    if (parts <= 1) return {line};
    constexpr float kGap = 0.3f; // so that a stroke does not start on the one before it
    float total = Length(line);
    float piece = std::max(kStep, (total - kGap * static_cast<float>(parts - 1)) / static_cast<float>(parts));
    std::vector<Polyline> out(static_cast<std::size_t>(parts));
    float walked = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) walked += Vec2::Distance(line[i - 1], line[i]);
        int index = std::min(parts - 1, static_cast<int>(walked / (piece + kGap)));
        if (walked - static_cast<float>(index) * (piece + kGap) <= piece + 1e-4f)
            out[static_cast<std::size_t>(index)].push_back(line[i]);
    }
    for (Polyline& p : out)
        if (p.size() < 2) p = {line.back(), line.back() + Vec2{kStep, 0}};
    return out;
}

std::vector<Try> MakeBattery(const LevelShape& s) {
    Frame f{-s.halfWidth + 0.25f, s.halfWidth - 0.25f, -s.halfHeight + 0.25f, s.halfHeight - 1.2f};
    std::vector<Vec2> dogs = s.dogs.empty() ? std::vector<Vec2>{{0, -5}} : s.dogs;
    float minX = dogs[0].x, maxX = dogs[0].x, topY = dogs[0].y, lowY = dogs[0].y;
    for (Vec2 d : dogs) {
        minX = std::min(minX, d.x);
        maxX = std::max(maxX, d.x);
        topY = std::max(topY, d.y);
        lowY = std::min(lowY, d.y);
    }
    float cx = (minX + maxX) / 2;
    float head = topY + kDogEars; // the highest ear
    float feet = lowY - kDogFeet; // the lowest paw
    float wide = std::min(s.ink * 0.95f, f.right - f.left);
    float shortLine = std::min(s.ink * 0.5f, 2.6f);

    std::vector<std::pair<std::string, Polyline>> shapes;
    auto add = [&](std::string name, Polyline line) {
        shapes.emplace_back(std::move(name), std::move(line));
    };
    // Flat lines at several heights, wide and short.
    for (float above : {0.35f, 0.7f, 1.2f, 2.4f, 4.0f}) {
        add("flat+" + std::to_string(static_cast<int>(above * 10)), Flat(cx, head + above, wide));
        add("short+" + std::to_string(static_cast<int>(above * 10)), Flat(cx, head + above, shortLine));
    }
    add("flat-mid", Flat(0, (f.top + f.bottom) / 2, wide));
    // Slants both ways.
    for (float degrees : {15.0f, 25.0f, 45.0f, -15.0f, -25.0f, -45.0f})
        add("slant" + std::to_string(static_cast<int>(degrees)),
            Slant({cx, head + 1.4f}, degrees, std::min(s.ink * 0.95f, 7.0f)));
    // A vertical wall on either side of the dogs.
    float wallTop = std::min(head + 2.2f, feet + s.ink * 0.95f);
    add("wall-left", Segment({minX - kDogHalf - 0.45f, wallTop}, {minX - kDogHalf - 0.45f, feet + 0.05f}));
    add("wall-right", Segment({maxX + kDogHalf + 0.45f, wallTop}, {maxX + kDogHalf + 0.45f, feet + 0.05f}));
    // A lid with a wall hanging from one end.
    float side = halfSpanOf(minX, maxX) + 0.3f;
    add("hook-left", Path({{cx + side, head + 0.5f}, {cx - side, head + 0.5f}, {cx - side, feet + 0.05f}}));
    add("hook-right", Path({{cx - side, head + 0.5f}, {cx + side, head + 0.5f}, {cx + side, feet + 0.05f}}));
    // A small cap and a box around each dog (at most three dogs).
    for (std::size_t i = 0; i < dogs.size() && i < 3; ++i) {
        Vec2 d = dogs[i];
        std::string n = std::to_string(i + 1);
        float top = d.y + kDogEars + 0.3f;
        add("cap" + n, Path({{d.x - 0.9f, top - 0.35f}, {d.x, top + 0.25f}, {d.x + 0.9f, top - 0.35f}}));
        add("box" + n, Path({{d.x - kDogHalf - 0.35f, d.y - kDogFeet + 0.05f},
                             {d.x - kDogHalf - 0.35f, top},
                             {d.x + kDogHalf + 0.35f, top},
                             {d.x + kDogHalf + 0.35f, d.y - kDogFeet + 0.05f}}));
    }
    if (dogs.size() == 1) add("cap-high", Flat(cx, head + 0.8f, 1.6f));
    // An arch over all the dogs, tight and loose.
    float halfSpan = halfSpanOf(minX, maxX) + 0.4f;
    add("dome", Arch({cx, feet + 0.05f}, halfSpan, head - feet + 0.4f));
    add("dome-wide", Arch({cx, feet + 0.05f}, halfSpan + 0.8f, head - feet + 1.3f));
    // Scribbles.
    add("zigzag", Zigzag(cx - 1.6f, cx + 1.6f, head + 1.0f, 0.4f, 4));
    add("wave", Wave(cx - 2.5f, cx + 2.5f, head + 1.8f, 0.5f, 2));
    add("ring", Ring({cx, (head + feet) / 2}, halfSpan, (head - feet) / 2 + 0.4f));
    add("spiral", Spiral({cx, (head + feet) / 2}, (head - feet) / 2 + 0.6f, 1.6f));
    add("scrawl", Path({{cx - 1.5f, head + 2.5f},
                        {cx + 1.2f, head + 0.6f},
                        {cx - 1.0f, head + 0.9f},
                        {cx + 1.6f, head + 2.2f}}));

    std::vector<Try> battery;
    for (auto& [name, line] : shapes) {
        Polyline fitted = Clip(Truncate(line, s.ink * 0.98f), f);
        battery.push_back({name, SplitStroke(fitted, std::max(1, s.drawCount))});
    }
    return battery;
}

} // namespace levels
