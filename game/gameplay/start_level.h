#pragma once
// The level a run asks for. The runner (`--level N`), the level tool and the tests hand the number over
// before the play scene loads; the level session takes it once when it starts, unlocks up to it with one
// call and loads that level. A number the catalogue does not have is refused: the session plays the
// stored level instead and the runner ends the run with an error.

#include <optional>

namespace game {

/// Hands `level` to the next level session that starts.
void SetStartLevel(int level);
/// The handed level, taken (none when nobody asked for one).
std::optional<int> TakeStartLevel();
/// Records that the handed level is not a level of the catalogue.
void RefuseStartLevel();
/// True once a handed level was refused.
bool StartLevelRefused();

} // namespace game
