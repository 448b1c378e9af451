#include "detail/simulation.h"
#include "engine/physics/detail/simulation.h"
#include <SDL2/SDL.h>
