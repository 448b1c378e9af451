#pragma once
// The engine's log: three levels, written to stderr and kept in an in-memory ring that the in-game
// console and the automation report read. Lines are for developers; nothing is written to a file.

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One stored log line.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

namespace Log {

/// Writes one line at the given level (stderr and the ring).
void Write(LogLevel level, std::string_view text);

/// Streams every argument into one line at info level.
template <class... Args> void Info(const Args&... args);
/// Streams every argument into one line at warning level.
template <class... Args> void Warning(const Args&... args);
/// Streams every argument into one line at error level.
template <class... Args> void Error(const Args&... args);

/// The last `count` lines, oldest first, as "[info] text" strings.
std::vector<std::string> Tail(std::size_t count);
/// The last `count` stored lines, oldest first.
std::vector<LogLine> TailLines(std::size_t count);
/// Number of lines written since start (or the last Clear), at the given level.
std::size_t Count(LogLevel level);
/// Empties the ring and resets the counters (tests use it between cases).
void Clear();
/// Turns the stderr echo on or off (on by default; tests that expect errors may silence it).
void SetEcho(bool echo);
/// Adds an observer called for every new line; returns an id for RemoveObserver.
int AddObserver(std::function<void(const LogLine&)> observer);
/// Removes an observer added with AddObserver.
void RemoveObserver(int id);
/// While alive, keeps the lines its own thread writes instead of writing them: work handed to a worker
/// logs into one, and the main thread writes what it kept with WriteAll once the work is taken back.
class Deferral {
public:
    Deferral();
    ~Deferral();
    Deferral(const Deferral&) = delete;
    Deferral& operator=(const Deferral&) = delete;
    /// The lines kept so far, leaving none.
    std::vector<LogLine> Take() { return std::move(lines_); }

private:
    std::vector<LogLine> lines_;
    std::vector<LogLine>* outer_;
};
/// Writes lines a Deferral kept, in order.
void WriteAll(const std::vector<LogLine>& lines);

/// Text of a level as it appears in formatted lines: "info", "warning" or "error".
std::string_view LevelName(LogLevel level);

template <class... Args> std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
template <class... Args> void Info(const Args&... args) {
    Write(LogLevel::Info, Concat(args...));
}
template <class... Args> void Warning(const Args&... args) {
    Write(LogLevel::Warning, Concat(args...));
}
template <class... Args> void Error(const Args&... args) {
    Write(LogLevel::Error, Concat(args...));
}

} // namespace Log
} // namespace engine
