#pragma once
// The app shell's component types (the scene controllers, the home screen, settings, the small panels,
// the developer panel, the log console and the back key), registered with the app's one list.

namespace app {

/// Makes the shell's component types nameable in documents (again is harmless).
void RegisterShellComponents();

} // namespace app
