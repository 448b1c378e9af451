#include "engine/physics/body.h"
#include "engine/physics/detail/simulation.h"
#include "toolkit/timer.h"
