#pragma once
// The rule every process-wide component follows (the game managers, the service singletons): the first
// one becomes the instance and survives scene loads; a later copy (a scene started directly also carries
// one) destroys its own object at once.

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace toolkit {

/// Claims `slot` for `self`; false (and the copy's object destroyed) when another instance lives.
template <class T> bool ClaimPersistentInstance(engine::Ref<T>& slot, T* self) {
    if (slot && slot.Get() != self) {
        engine::Destroy(self->GetGameObject());
        return false;
    }
    slot = engine::Ref<T>(self);
    engine::DontDestroyOnLoad(self->GetTransform().Root()->GetGameObject());
    return true;
}

} // namespace toolkit
