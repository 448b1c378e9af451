#pragma once
// Registers the gameplay component types for documents: GamePlayController, LevelController, DogSpawn,
// Boundary and DropOnPlay.

namespace game::gameplay {

/// Makes the gameplay component types nameable in prefab documents (again is harmless).
void RegisterComponents();

} // namespace game::gameplay
