#pragma once
#include <nlohmann/detail/value_t.hpp>
#include "game/actors/peeks.h"
