/*
 * Routes each log line either to the current thread's innermost Deferral or to one process-wide
 * state that echoes it, counts it, stores it in a bounded ring and then shows it to the observers.
 * Lines kept by a Deferral reach that state only when they are passed to WriteAll. The shared
 * state has no lock of its own; only the deferral pointer is per thread.
 */
#include "engine/core/log.h"

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>

namespace engine::Log {
namespace {

constexpr std::size_t kRingSize = 2000;

struct State {
    std::deque<LogLine> ring;
    // Indexed by the value of LogLevel, so the size must match the number of levels.
    std::array<std::size_t, 3> counts{};
    bool echo = true;
    std::map<int, std::function<void(const LogLine&)>> observers;
    int nextObserver = 1;
    bool notifying = false;
};

State& GetState() {
    static State state;
    return state;
}

thread_local std::vector<LogLine>* t_deferred = nullptr;

} // namespace

std::string_view LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

// Remembers the enclosing Deferral so that they nest; they must end in reverse order on the thread
// that made them. Lines not taken by then are dropped.
Deferral::Deferral() : outer_(std::exchange(t_deferred, &lines_)) {}

Deferral::~Deferral() {
    t_deferred = outer_;
}

void WriteAll(const std::vector<LogLine>& lines) {
    for (const LogLine& line : lines)
        Write(line.level, line.text);
}

void Write(LogLevel level, std::string_view text) {
    if (t_deferred) {
        t_deferred->push_back({level, std::string(text)});
        return;
    }
    State& s = GetState();
    LogLine line{level, std::string(text)};
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level).data(), int(text.size()), text.data());
    s.counts[static_cast<std::size_t>(level)]++;
    s.ring.push_back(line);
    // Only the ring forgets old lines: after 2001 writes it holds 2000, while the counters still
    // add up to 2001.
    if (s.ring.size() > kRingSize) s.ring.pop_front();
    // An observer that logs must not recurse into itself.
    if (!s.notifying && !s.observers.empty()) {
        s.notifying = true;
        // Iterates over a copy, so an observer may add or remove observers during the call without
        // invalidating the loop.
        auto observers = s.observers;
        for (auto& [id, observer] : observers)
            observer(line);
        s.notifying = false;
    }
}

std::vector<LogLine> TailLines(std::size_t count) {
    State& s = GetState();
    // Asking for more than is stored returns the whole ring.
    std::size_t n = std::min(count, s.ring.size());
    return {s.ring.end() - static_cast<std::ptrdiff_t>(n), s.ring.end()};
}

std::vector<std::string> Tail(std::size_t count) {
    std::vector<std::string> out;
    for (const LogLine& line : TailLines(count))
        out.push_back(Concat("[", LevelName(line.level), "] ", line.text));
    return out;
}

std::size_t Count(LogLevel level) {
    return GetState().counts[static_cast<std::size_t>(level)];
}

void Clear() {
    State& s = GetState();
    s.ring.clear();
    s.counts = {};
}

void SetEcho(bool echo) {
    GetState().echo = echo;
}

int AddObserver(std::function<void(const LogLine&)> observer) {
    State& s = GetState();
    int id = s.nextObserver++;
    s.observers[id] = std::move(observer);
    return id;
}

void RemoveObserver(int id) {
    GetState().observers.erase(id);
}

} // namespace engine::Log
