#pragma once
// The one list of component registrations: every engine module, then the toolkit, then the game's
// layers from the bottom up, the services, then the screens. The runner calls it before the first scene
// loads; tests, benchmarks and tools that load the game's documents call the same function, so they know
// exactly the same types.

namespace app {

/// Registers every component type the game's documents may name (again is harmless).
void RegisterAllComponents();

} // namespace app
