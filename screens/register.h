#pragma once
// The screens' component types (the scene controllers, the home screen, settings, the small panels, the
// rating and promoted-game popups, the more-games button, the developer panel, the log console, the back
// key and the dog showcase's switcher), registered with the app's one list.

namespace screens {

/// Makes the screens' component types nameable in documents (again is harmless).
void RegisterComponents();

} // namespace screens
