#pragma once
// Registers every actor and hazard component type for documents: bees, hives, dogs and their pictures,
// hazard items, spiders, ice, hints and tutorials.

namespace game::actors {

/// Makes the actors' component types nameable in prefab documents (again is harmless).
void RegisterComponents();

} // namespace game::actors
