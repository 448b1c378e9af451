#pragma once
// SDL as the engine sees it: a library opened on the first call that needs it (a window, a drawing
// surface, a sound device, an event queue), not one the program links. A headless run that takes no
// screenshot never maps it.

namespace engine {

/// True when libSDL2 is mapped in the process: the engine opened it, or the program hosting the engine
/// (a tool or a test that uses SDL itself) linked it. Never opens it.
bool SdlInProcess();

} // namespace engine
