#pragma once
// Starts the services for a run and connects the game's entry points to them: the advertisement calls
// of SystemVariables, the level records of the event log, the developer switches the advertisement
// rules read, and the shell's update check, store page and more-games button.

namespace app {

struct RunOptions;

/// Creates the services' persistent object and installs the game's handlers.
void InstallServices(const RunOptions& options);

} // namespace app
