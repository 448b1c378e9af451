#pragma once
#include "game/drawing/stroke.h"
#include "game/gameplay/level.h"
#include "services/qn_ads.h"
#include <screens/home_screen.h>
#include "app/runner.h"
