#include "game/progression/key.h"
#include "game/drawing/stroke.h"
#include "game/gameplay/level.h"
