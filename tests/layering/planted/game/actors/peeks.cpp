#include "engine/physics/body.h"
#include "toolkit/timer.h"
#include "engine/physics/detail/simulation.h"
#include <SDL.h>
