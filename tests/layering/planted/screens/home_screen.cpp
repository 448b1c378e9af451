#include "game/gameplay/level.h"
#include "services/ui_rate.h"
#include "app/runner.h"
