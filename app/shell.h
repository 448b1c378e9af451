#pragma once
// The app shell's start-up wiring: how the sound manager reads the sound and music settings, and the
// report keys of the shell (the panels showing, the loading screen).

namespace app {

/// Lets the sound manager read the Sound and Music settings (call before the first scene loads).
void InstallShellSettings();
/// Adds the report keys `panels` (the class names of the panels showing now, in scene order) and
/// `loading` (the scene the loading screen showing now leads to, or null).
void RegisterShellReport();

} // namespace app
