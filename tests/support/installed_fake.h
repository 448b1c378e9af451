#pragma once
// A test's stand-in for an installable interface: installed while it lives, uninstalled when it goes.
//
//   struct Recorder final : support::InstalledFake<game::progression::LevelLogSender> { ... };

#include "engine/core/object.h"

namespace support {

/// Base of a fake `Interface` provider that is installed for exactly its own lifetime.
template <class Interface> class InstalledFake : public engine::Object, public Interface {
public:
    InstalledFake() { Interface::Install(engine::Ref<Interface>(this, this)); }
    ~InstalledFake() override { Interface::Uninstall(this); }
    InstalledFake(const InstalledFake&) = delete;
    InstalledFake& operator=(const InstalledFake&) = delete;
};

} // namespace support
