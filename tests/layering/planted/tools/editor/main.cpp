#include "app/runner.h"
#include "screens/home_screen.h"
