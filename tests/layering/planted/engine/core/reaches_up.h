#pragma once
// #include "game/gameplay/level.h" (a comment is not an include)
#include "engine/core/math.h"
#include "game/gameplay/level.h"
