#include "engine/physics/detail/simulation.h"
