#include "detail/simulation.h"
#include "engine/physics/detail/simulation.h"
