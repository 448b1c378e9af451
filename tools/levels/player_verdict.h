#pragma once
// A level's verdict in words a player who made the level understands: what broke, said about their level
// ("too easy: a flat line over the dog wins with 3 stars", "your solution lost 3 of 20 tries", "the bomb
// never matters"), from the same worker report the table is made of.

#include "engine/core/fields.h"

#include <string>
#include <vector>

namespace levels {

/// A battery try's name in plain words ("flat+7" -> "a flat line over the dog").
std::string TryInWords(const std::string& name);

/// A hazard's document type in plain words ("ItemBlackHole" -> "the black hole").
std::string HazardInWords(const std::string& type);

/// One line per broken rule of a level's report, every rule judged (empty: the level passes).
std::vector<std::string> PlayerVerdict(const engine::Json& report);

} // namespace levels
