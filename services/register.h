#pragma once
// The services' components that scenes and interface documents name.

namespace services {

/// Registers ResetScene and QN_Push.
void RegisterComponents();

} // namespace services
