#include "engine/core/math.h"
#include <app/runner.h>
#include "services/remote_config.h"
