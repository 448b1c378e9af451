#pragma once
// What killed the dog, read from the object that hurt it, so the lose screen can say so. A bee, a magma
// pit, a thorn ball, a bomb, a black hole, the spider and a falling rock (a plain lethal item) each hurt
// the dog with their own game object as the source; a dog that falls out of sight below the screen dies of
// the fall.

#include <string_view>

namespace engine {
class GameObject;
}

namespace game::actors {

/// Why a level was lost.
enum class LoseCause { None = 0, Bees, Magma, ThornBall, Bomb, BlackHole, Spider, Rock, Fall };

/// The cause a damage source stands for (None for a source that is none of the hazards).
LoseCause LoseCauseOf(const engine::GameObject* source);

/// The cause's name as reports print it ("bees", "magma", "thornBall", "bomb", "blackHole", "spider",
/// "rock", "fall", "none").
std::string_view LoseCauseName(LoseCause cause);

} // namespace game::actors
