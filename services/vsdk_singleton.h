#pragma once
// Single-instance component bases. VSDK_Singleton<T>: the last component of type T created is the
// instance. VSDK_PersistentSingleton<T>: the first one becomes the instance and survives scene loads;
// a later one destroys its own scene object. Instance() finds one in the loaded scenes, or makes one on
// a new object, when none is stored.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "toolkit/persistent_singleton.h"

#include <string>

namespace TQSDK::Singleton {

/// Finds the stored instance, the first one in the scenes, or makes one.
template <class T> T* FindOrCreate(engine::Ref<T>& slot, const char* name) {
    if (T* stored = slot.Get()) return stored;
    if (T* found = engine::FindObjectOfType<T>()) {
        slot = engine::Ref<T>(found);
        return found;
    }
    T* made = engine::GameObject::Create(name)->template AddComponent<T>();
    if (!slot) slot = engine::Ref<T>(made);
    return slot.Get();
}

/// The last component of type T created is the instance.
template <class T> class VSDK_Singleton : public engine::Component {
public:
    /// The instance (found or made when none is stored).
    static T* Instance() { return FindOrCreate(instance, "Singleton"); }
    void Awake() override { instance = engine::Ref<T>(static_cast<T*>(this)); }

protected:
    static inline engine::Ref<T> instance;
};

/// The first component of type T created is the instance and survives scene loads.
template <class T> class VSDK_PersistentSingleton : public engine::Component {
public:
    /// The instance (found or made when none is stored).
    static T* Instance() { return FindOrCreate(instance, "PersistentSingleton"); }
    void Awake() override { toolkit::ClaimPersistentInstance(instance, static_cast<T*>(this)); }

protected:
    static inline engine::Ref<T> instance;
};

} // namespace TQSDK::Singleton
