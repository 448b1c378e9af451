#pragma once
// Registers the progression component types for documents: the catalogue and the managers, the
// loading screen and the coming-soon notice, the story list and the level select with their rows.

namespace game::progression {

/// Makes the progression component types nameable in prefab documents (again is harmless).
void RegisterComponents();

} // namespace game::progression
