#pragma once
// The toolkit's component types, registered once at start-up so that documents can name them.

namespace toolkit {

/// Registers the toolkit's components (scheduler, timers, events, sound, panels and their animation,
/// screen fitting and display helpers) with the engine (again is harmless).
void RegisterComponents();

} // namespace toolkit
