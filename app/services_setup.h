#pragma once
// Starts the services for a run and installs the interfaces that join the game to them: the
// advertisement layer behind SystemVariables' entry points, the level records' sender, the developer
// switches the advertisement rules read, the play screen's messages for the services' popups and when
// the prompts after a win are due.

namespace app {

struct RunOptions;

/// Creates the services' persistent object and installs the game's handlers.
void InstallServices(const RunOptions& options);

} // namespace app
