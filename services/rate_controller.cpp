/*
 * Decides whether the rating prompt is due from a stored flag and a win counter held in memory.
 */
#include "services/rate_controller.h"

#include "engine/core/log.h"
#include "toolkit/rw_player_prefs.h"

namespace services {

using RW::Tools::RWPlayerPrefs;

bool RateController::IsRated() {
    return RWPlayerPrefs::GetInt(KEY_RATED, -1) > 0;
}

void RateController::SetIsRated(bool rated) {
    RWPlayerPrefs::SetInt(KEY_RATED, rated ? 1 : -1);
}

bool RateController::CheckShow(int level, int first, int step) {
    if (IsRated()) return false;
    engine::Log::Info("====> Rate level: ", level, "/ level first: ", first, "/ level show: ", LevelShowRate);
    if (level < first) return false;
    if (level == first) {
        LevelShowRate = 0;
        return true;
    }
    // With first 5 and step 3, level 5 prompts, 6 and 7 raise the counter to 2, and 8 prompts
    // again.
    if (++LevelShowRate < step) return false;
    LevelShowRate = 0;
    return true;
}

} // namespace services
