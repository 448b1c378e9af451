#pragma once
// One level judged: the worker's whole report on it (the solution under every seed, as other fingers
// draw it and with every dog, the fail script and the battery, each hazard taken out in turn, the
// fairness measures), which verdict.h, fairness.h and player_verdict.h read.

#include "engine/core/fields.h"
#include "tools/levels/attempt.h"
#include "tools/levels/level_document.h"

#include <filesystem>

namespace levels {

/// Plays catalogue level `level` every way the rules need; the report (with "error" when it cannot be
/// judged). `scratch` is an empty folder for the level's patched copies.
engine::Json JudgeLevel(Session& session, int level, const std::filesystem::path& scratch);

/// How many attempts judging a level plays (for progress; `skins` is the catalogue's dog count).
int PlannedAttempts(const LevelDocument& doc, int skins);

} // namespace levels
