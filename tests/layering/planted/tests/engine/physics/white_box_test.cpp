#include "engine/physics/detail/simulation.h"
#include <SDL2/SDL_image.h>
