#include "game/progression/key.h"
#include "game/actors/peeks.h"
#include "game/drawing/stroke.h"
