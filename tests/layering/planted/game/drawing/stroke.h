#pragma once
#include "game/progression/key.h"
#include "game/drawing/stroke.h"
