#pragma once
#include <vector>
#include <box2d/box2d.h>
