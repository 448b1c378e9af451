#pragma once
// Polling and log capture for the HTTP tests.

#include "engine/core/log.h"
#include "engine/net/http.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

/// Polls until the request is done or `seconds` have passed; true when it is done.
inline bool PollUntilDone(HttpClient& client, const HttpRequest& request, double seconds = 10.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.Done() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.Done();
}

/// Every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::AddObserver([this](const LogLine& line) { lines_.push_back(line.text); });
    }
    ~LogCapture() { Log::RemoveObserver(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    /// True when any line contains `text`.
    bool Contains(const std::string& text) const {
        for (const std::string& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

} // namespace engine::testing
