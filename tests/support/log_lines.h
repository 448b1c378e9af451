#pragma once
// Questions tests ask of the log.

#include "engine/core/log.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// True when one of the last `lines` log lines contains `text`.
inline bool LogHas(std::string_view text, std::size_t lines = 200) {
    for (const std::string& line : engine::Log::Tail(lines))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

/// Every line logged while it lives, whatever the ring has room for.
class LogCapture {
public:
    LogCapture()
        : id_(engine::Log::AddObserver([this](const engine::LogLine& line) { lines_.push_back(line); })) {}
    ~LogCapture() { engine::Log::RemoveObserver(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far, oldest first.
    const std::vector<engine::LogLine>& Lines() const { return lines_; }

private:
    std::vector<engine::LogLine> lines_;
    int id_;
};

} // namespace support
