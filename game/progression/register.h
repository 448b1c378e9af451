#pragma once
// Registers the progression component types for documents: DataManager, DataLevelController and
// GameManager.

namespace game::progression {

/// Makes the catalogue and manager component types nameable in prefab documents (again is harmless).
void RegisterComponents();

} // namespace game::progression
