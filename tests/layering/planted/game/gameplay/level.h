#pragma once
#include "game/actors/peeks.h"
#include <nlohmann/detail/value_t.hpp>
