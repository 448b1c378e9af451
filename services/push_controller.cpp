/*
 * Counts wins in LevelShowPush, which restarts whenever the popup falls due, whether by level,
 * rating turn or count.
 */
#include "services/push_controller.h"

#include "services/qn_push_more_games.h"

namespace services {

bool PushController::CheckShow(int level, int first, int step) {
    QN_PushMoreGames* promo = QN_PushMoreGames::Current();
    if (!promo || promo->CheckDownloadedGame()) return false;
    if (level < first) return false;
    if (level == first) {
        LevelShowPush = 0;
        return true;
    }
    if (IsWaitingRate) {
        IsWaitingRate = false;
        LevelShowPush = 0;
        return true;
    }
    // With step 3 the counter goes 1, 2, 3, and the third win returns true.
    if (++LevelShowPush < step) return false;
    LevelShowPush = 0;
    return true;
}

} // namespace services
