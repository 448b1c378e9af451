// Exported level files (a player's shared level): any bytes are refused naming a field, or read into a
// level that writes back to a file read the same again.

#include "game/editor/level_file.h"
#include "tests/fuzz/fuzz_world.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto file = game::editor::ReadLevelFile(fuzz::Text(data, size), error);
    if (!file) {
        if (error.find(": ") == std::string::npos) std::abort(); // a refusal names its field
        return 0;
    }
    const std::string written = game::editor::WriteLevelFile(*file);
    const auto again = game::editor::ReadLevelFile(written, error);
    if (!again || *again != *file || game::editor::WriteLevelFile(*again) != written) std::abort();
    return 0;
}
