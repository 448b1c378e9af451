#include "engine/core/math.h"
#include "services/remote_config.h"
#include <app/runner.h>
