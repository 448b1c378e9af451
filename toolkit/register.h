#pragma once
// The toolkit's component types, registered once at start-up so that documents can name them.

namespace toolkit {

/// Registers Sheduler, CoolDown, EventListener, EventDataBinder and RWController (again is harmless).
void RegisterComponents();

} // namespace toolkit
