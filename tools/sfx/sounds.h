#pragma once
// The game's sounds, each a small recipe over the synthesiser.

#include "synth.h"

#include <functional>
#include <string>
#include <vector>

namespace sfx {

/// One generated sound: the file name (without .wav) and its recipe.
struct Sound {
    std::string name;
    std::function<Buffer()> make;
};

/// Every sound the game plays.
std::vector<Sound> AllSounds();

} // namespace sfx
