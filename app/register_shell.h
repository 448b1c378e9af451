#pragma once
// The app shell's component types (scene controllers, the home screen, settings, the small panels,
// the loading screen, the story list and the level select), registered before the first scene loads.

namespace app {

/// Makes the shell's component types nameable in documents (again is harmless).
void RegisterShellComponents();

} // namespace app
