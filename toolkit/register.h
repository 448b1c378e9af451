#pragma once
// The toolkit's component types, registered once at start-up so that documents can name them.

/// Registers Sheduler, CoolDown, EventListener, EventDataBinder and RWController with the engine.
void RegisterToolkitComponents();
