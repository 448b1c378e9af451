#include "screens/home_screen.h"
#include "app/runner.h"
