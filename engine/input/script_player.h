#pragma once
// Timed input from a JSON Lines script (`--script FILE`), one object a line:
//
//   {"frame":N,"pointer":"down|move|up","x":X,"y":Y,"space":"world|screen"}   space defaults to "screen"
//   {"frame":N,"key":"W"}                      key down at frame N, up at N + 1
//   {"frame":N,"stroke":[[x,y],…],"space":"world","framesPerPoint":1}
//        down at the first point in frame N, a move to point k in frame N + k·framesPerPoint, and the up at
//        the last point one framesPerPoint after that; space defaults to "world"
//   {"frame":N,"click":"Canvas/Panel/Button"}  handed to the click handler (the interface module sets one)
//
// Frames count from Start(): script frame 0 is the first input phase after Start() was called (so a
// player started before the first frame plays frame 0 in the run's first frame; one started during frame F
// plays frame 0 in frame F + 1). Events of the same frame are delivered in file order. World points are
// turned into screen points with the main camera at delivery time. Empty lines and lines starting with
// "//" are skipped.

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::input {

/// One scripted event.
struct ScriptEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Click };
    std::uint64_t frame = 0;
    Kind kind = Kind::PointerMove;
    Vec2 point;
    bool world = false;
    std::string text; // key name or click path
    int line = 0;     // source line, for messages
};

/// Plays a parsed script into the input state.
class ScriptPlayer {
public:
    /// Reads a script file; nullptr with `error` ("file:line: what is wrong") when it cannot be used.
    static std::unique_ptr<ScriptPlayer> Load(const std::string& file, std::string& error);
    /// Parses script text; nullptr with `error` when a line is bad. `name` is used in messages.
    static std::unique_ptr<ScriptPlayer> Parse(const std::string& text, const std::string& name,
                                               std::string& error);

    /// Starts (or restarts) playing: script frame 0 is the next input phase.
    void Start();
    /// True once Start was called.
    bool Started() const { return started_; }
    /// True when every event was delivered.
    bool Finished() const { return next_ >= events_.size(); }
    /// The script frame the next Feed delivers.
    std::uint64_t Frame() const { return frame_; }
    /// The events, sorted by frame (file order within a frame).
    const std::vector<ScriptEvent>& Events() const { return events_; }
    /// Sets who performs "click" lines (receives the object path); without one they are logged and skipped.
    void SetClickHandler(std::function<void(const std::string&)> handler) { onClick_ = std::move(handler); }

    /// Delivers this frame's events into the input state and advances (the input system calls it each frame).
    void Feed();

private:
    std::vector<ScriptEvent> events_;
    std::string name_;
    std::function<void(const std::string&)> onClick_;
    std::size_t next_ = 0;
    std::uint64_t frame_ = 0;
    bool started_ = false;
    bool warnedNoCamera_ = false;
};

} // namespace engine::input
