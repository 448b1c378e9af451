/*
 * Reads a line-based JSON script into a list of timed events and replays it into the input state.
 * Load reads the text under a size limit and passes it to Parse, which checks each line, expands
 * it into one or more events and sorts them by frame. After Start, each Feed call delivers the
 * events of one script frame and moves to the next. Parsing is all or nothing: the first bad line
 * discards the player.
 */
#include "engine/input/script_player.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::input {
namespace {

using Kind = ScriptEvent::Kind;

// Screen pixels or world units: anything beyond this is a typo, and would overflow on its way to
// the screen and the physics.
constexpr double kMaxCoordinate = 1e6;
// Frame numbers past this are typos too (about two years of play at 60 frames a second).
constexpr long long kMaxFrame = 1LL << 32;
// A script is a few kilobytes of hand-written or recorded input; a larger file is the wrong file.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// Reads an integer within [lo, hi]; false for anything else.
bool ReadWhole(const Json& v, long long lo, long long hi, long long& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Compared while still unsigned, because a value above the signed range could turn
        // negative in the cast and hide how large it was. The cast of hi needs a bound that is not
        // negative.
        if (u > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<long long>(u);
    } else {
        out = v.get<long long>();
    }
    return out >= lo && out <= hi;
}

// Reads a finite coordinate within the bounds; false for anything else.
bool ReadCoordinate(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Checked as a double, before narrowing to float loses precision.
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) return false;
    out = static_cast<float>(d);
    return true;
}

// Reads one line into events; returns "" or what is wrong.
std::string ParseLine(const Json& j, int line, std::vector<ScriptEvent>& out) {
    if (!j.is_object()) return "expected a JSON object";
    long long frameNumber = 0;
    // contains comes first because operator[] on a const JSON object requires the key to exist.
    if (!j.contains("frame") || !ReadWhole(j["frame"], 0, kMaxFrame, frameNumber))
        return "\"frame\" must be an integer from 0 to " + std::to_string(kMaxFrame);
    const auto frame = static_cast<std::uint64_t>(frameNumber);
    // Sets world only on success and returns the error text otherwise. The fallback differs by
    // caller: "screen" for pointer lines, "world" for strokes.
    auto space = [&](const char* fallback, bool& world) -> std::string {
        std::string s = fallback;
        if (j.contains("space")) {
            if (!j["space"].is_string()) return "\"space\" must be \"world\" or \"screen\"";
            s = j["space"].get<std::string>();
        }
        if (s != "world" && s != "screen") return "\"space\" must be \"world\" or \"screen\"";
        world = s == "world";
        return "";
    };
    if (j.contains("pointer")) {
        if (!j["pointer"].is_string()) return "\"pointer\" must be \"down\", \"move\" or \"up\"";
        std::string phase = j["pointer"].get<std::string>();
        // An unknown phase falls through to PointerUp here, and the next check rejects it before
        // the kind is used.
        Kind kind = phase == "down"   ? Kind::PointerDown
                    : phase == "move" ? Kind::PointerMove
                                      : Kind::PointerUp;
        if (phase != "down" && phase != "move" && phase != "up")
            return "\"pointer\" must be \"down\", \"move\" or \"up\"";
        if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
            return "a pointer line needs numbers \"x\" and \"y\"";
        Vec2 point;
        if (!ReadCoordinate(j["x"], point.x) || !ReadCoordinate(j["y"], point.y))
            return "\"x\" and \"y\" must be finite and within ±1000000";
        ScriptEvent e{frame, kind, point, false, "", line};
        if (auto err = space("screen", e.world); !err.empty()) return err;
        out.push_back(e);
        return "";
    }
    if (j.contains("key")) {
        if (!j["key"].is_string() || j["key"].get<std::string>().empty()) return "\"key\" must be a key name";
        std::string key = j["key"].get<std::string>();
        out.push_back({frame, Kind::KeyDown, {}, false, key, line});
        // The release goes one frame later, so a key at frame 10 is held for queries in frame 10
        // and reports up in frame 11. This puts events out of frame order until Parse sorts them.
        out.push_back({frame + 1, Kind::KeyUp, {}, false, key, line});
        return "";
    }
    if (j.contains("stroke")) {
        const Json& points = j["stroke"];
        if (!points.is_array() || points.empty()) return "\"stroke\" must be a non-empty array of [x, y]";
        long long perPoint = 1;
        if (j.contains("framesPerPoint")) {
            if (!ReadWhole(j["framesPerPoint"], 1, kMaxFrame, perPoint))
                return "\"framesPerPoint\" must be an integer from 1 to " + std::to_string(kMaxFrame);
        }
        bool world = true;
        if (auto err = space("world", world); !err.empty()) return err;
        // With frame 5, framesPerPoint 2 and three points, the down falls in frame 5, the moves in
        // 7 and 9, and the up in 11. A single point gives a down in 5 and an up in 7.
        std::uint64_t f = frame;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Json& p = points[k];
            if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
                return "stroke point " + std::to_string(k) + " must be [x, y]";
            Vec2 point;
            if (!ReadCoordinate(p[0], point.x) || !ReadCoordinate(p[1], point.y))
                return "stroke point " + std::to_string(k) + " must be finite and within ±1000000";
            out.push_back({f, k == 0 ? Kind::PointerDown : Kind::PointerMove, point, world, "", line});
            f += static_cast<std::uint64_t>(perPoint);
        }
        // Copies the last point's event, so the up keeps its position, space and line. The
        // empty-array check above guarantees there is one.
        ScriptEvent up = out.back();
        up.kind = Kind::PointerUp;
        up.frame = f;
        out.push_back(up);
        return "";
    }
    if (j.contains("click")) {
        if (!j["click"].is_string()) return "\"click\" must be an object path";
        out.push_back({frame, Kind::Click, {}, false, j["click"].get<std::string>(), line});
        return "";
    }
    return "expected one of \"pointer\", \"key\", \"stroke\" or \"click\"";
}

} // namespace

std::unique_ptr<ScriptPlayer> ScriptPlayer::Load(const std::string& file, std::string& error) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some platforms, so it is caught by name here.
    // The error-code form does not throw, and a missing file goes on to the open check below.
    if (std::filesystem::is_directory(file, ec)) {
        error = file + ": is a directory, not a script";
        return nullptr;
    }
    // Pipes and devices are read too (a script may come from a pipe), but never past the limit.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot read the script";
        return nullptr;
    }
    std::string text;
    char buffer[64 * 1024];
    // The final short read sets the fail state but still delivers bytes, so gcount keeps the loop
    // going for them; the next read returns none and ends it.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each chunk, so an endless pipe can exceed the limit by at most one buffer.
        if (text.size() > kMaxScriptBytes) {
            error = file + ": larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB, not a script";
            return nullptr;
        }
    }
    // Reaching the end of input sets only eof and fail; bad means that reading itself broke.
    if (in.bad()) {
        error = file + ": cannot read the script";
        return nullptr;
    }
    return Parse(text, file, error);
}

std::unique_ptr<ScriptPlayer> ScriptPlayer::Parse(const std::string& text, const std::string& name,
                                                  std::string& error) {
    auto player = std::make_unique<ScriptPlayer>();
    player->name_ = name;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        // Skipped lines are counted too, so messages match the file's line numbers.
        ++line;
        // Treating \r as blank lets empty lines with Windows line ends be skipped.
        auto first = lineText.find_first_not_of(" \t\r");
        if (first == std::string::npos || lineText.compare(first, 2, "//") == 0) continue;
        Json j = Json::parse(lineText, nullptr, false);
        std::string problem = j.is_discarded() ? "not valid JSON" : ParseLine(j, line, player->events_);
        if (!problem.empty()) {
            error = name + ":" + std::to_string(line) + ": " + problem;
            return nullptr;
        }
    }
    // Must be stable to keep file order within a frame. A key at frame 10 followed by a click at
    // frame 10 is stored as frames 10, 11, 10 and sorts to 10, 10, 11, with the click still after
    // the key down.
    std::stable_sort(player->events_.begin(), player->events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return player;
}

// Rewinds to the first event; the missing-camera message is not re-armed, so it appears once per
// player.
void ScriptPlayer::Start() {
    started_ = true;
    next_ = 0;
    frame_ = 0;
}

void ScriptPlayer::Feed() {
    if (!started_) return;
    // Equality is enough because events are sorted and frame_ climbs from 0 by one per call, so no
    // event's frame is jumped over.
    while (next_ < events_.size() && events_[next_].frame == frame_) {
        const ScriptEvent& e = events_[next_++];
        Vec2 screen = e.point;
        // Relies on the enum listing the three pointer kinds first; a new kind placed before
        // PointerUp would be treated as a pointer event.
        if (e.world && e.kind <= Kind::PointerUp) {
            render::Camera* camera = render::Camera::Main();
            if (!camera) {
                if (!warnedNoCamera_)
                    Log::Error("script: ", name_, ":", e.line, ": world points need a main camera; skipped");
                warnedNoCamera_ = true;
                // next_ has already advanced, so the event is dropped rather than retried next
                // frame.
                continue;
            }
            screen = camera->WorldToScreenPoint(Vec3(e.point));
        }
        switch (e.kind) {
        case Kind::PointerDown:
            // The defaults apply, so scripted pointers act as button 0 and count as a mouse, not a
            // touch.
            input::FeedPointerDown(screen);
            break;
        case Kind::PointerMove:
            input::FeedPointerMove(screen);
            break;
        case Kind::PointerUp:
            input::FeedPointerUp(screen);
            break;
        case Kind::KeyDown:
            input::FeedKeyDown(e.text);
            break;
        case Kind::KeyUp:
            input::FeedKeyUp(e.text);
            break;
        case Kind::Click:
            if (onClick_)
                onClick_(e.text);
            else
                Log::Warning("script: ", name_, ":", e.line, ": nothing handles clicks yet; \"", e.text,
                             "\" skipped");
            break;
        }
    }
    // Advances even when the frame had no events, which keeps script time in step with the calls.
    ++frame_;
}

} // namespace engine::input
