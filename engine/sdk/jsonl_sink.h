#pragma once
// A JSON Lines file in the data directory: one JSON object a line, appended and flushed line by line,
// so a crash loses at most the line being written. The stand-in SDKs record what they were told here.

#include "engine/core/fields.h"

#include <filesystem>
#include <string>

namespace engine::sdk {

/// One append-only JSON Lines file.
class JsonlSink {
public:
    /// A sink writing `fileName` inside the data directory (opened on the first line).
    explicit JsonlSink(std::string fileName) : fileName_(std::move(fileName)) {}

    /// Appends one object as one line; false (and one error line per sink) when it cannot be written.
    bool Append(const Json& line);
    /// The file the sink writes.
    std::filesystem::path Path() const;

private:
    std::string fileName_;
    bool reportedFailure_ = false;
};

} // namespace engine::sdk
