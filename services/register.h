#pragma once
// The services' components that scenes and interface documents name.

namespace services {

/// Registers the rating and promotion popups, their star item, ResetScene and QN_Push.
void RegisterComponents();

} // namespace services
