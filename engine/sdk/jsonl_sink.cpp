#include "engine/sdk/jsonl_sink.h"

#include "engine/core/log.h"
#include "engine/storage/data_dir.h"

#include <fstream>

namespace engine::sdk {

std::filesystem::path JsonlSink::Path() const {
    return DataDir::Get() / fileName_;
}

bool JsonlSink::Append(const Json& line) {
    std::ofstream out(Path(), std::ios::app | std::ios::binary);
    // Replacement keeps a line valid UTF-8 even when a caller passed broken text.
    if (out) out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
    if (out) return true;
    if (!reportedFailure_) Log::Error("Sink ", fileName_, ": cannot append to ", Path().string());
    reportedFailure_ = true;
    return false;
}

} // namespace engine::sdk
