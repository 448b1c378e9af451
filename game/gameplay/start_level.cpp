/*
 * Keeps the requested level and the refusal flag in function-local statics, created on first use
 * and shared by the whole process.
 */
#include "game/gameplay/start_level.h"

#include <utility>

namespace game {
namespace {

std::optional<int>& PendingStartLevel() {
    static std::optional<int> level;
    return level;
}

bool& StartLevelRefusedFlag() {
    static bool refused = false;
    return refused;
}

} // namespace

void SetStartLevel(int level) {
    PendingStartLevel() = level;
}

std::optional<int> TakeStartLevel() {
    // Empties the slot as it reads: after SetStartLevel(5), the first call returns 5 and the next
    // returns none.
    return std::exchange(PendingStartLevel(), std::nullopt);
}

void RefuseStartLevel() {
    StartLevelRefusedFlag() = true;
}

bool StartLevelRefused() {
    return StartLevelRefusedFlag();
}

} // namespace game
