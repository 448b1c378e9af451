#pragma once
// Installable: one process-wide implementation of an interface that a lower layer calls without
// knowing who provides it. The provider installs itself (the gameplay controller when it wakes, the
// runner for a scripted run, a test its fake); callers find it with Current() and skip their call when
// nothing is installed. The slot keeps a weak reference, so a provider that is destroyed reads as
// absent without uninstalling itself.
//
//   class DrawingHost : public Installable<DrawingHost> { ... };
//   DrawingHost::Install(engine::Ref<DrawingHost>(this, this));      // the provider, once it exists
//   if (DrawingHost* host = DrawingHost::Current()) host->StartPlay(); // a caller
//   DrawingHost::Uninstall(this);                                    // the provider, when it goes

#include "engine/core/object.h"

#include <utility>

namespace toolkit {

/// Base of an interface with one installed implementation.
template <class Interface> class Installable {
public:
    /// The installed implementation, or nullptr when none is installed or it was destroyed.
    static Interface* Current() { return installed.Get(); }
    /// Installs `provider` in place of any other (an empty reference uninstalls).
    static void Install(engine::Ref<Interface> provider) { installed = std::move(provider); }
    /// Uninstalls `provider` when it is the installed one (another provider stays).
    static void Uninstall(const Interface* provider) {
        if (installed.RawUnchecked() == provider) installed.Reset();
    }

protected:
    ~Installable() = default;

private:
    static inline engine::Ref<Interface> installed;
};

} // namespace toolkit
