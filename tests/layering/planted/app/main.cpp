#include "screens/home_screen.h"
#include "game/gameplay/level.h"
#include "services/ui_rate.h"
