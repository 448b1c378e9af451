/*
 * Turns the engine callbacks of one component, created on demand, into static events that plain
 * objects can subscribe to.
 */
#include "toolkit/sheduler.h"

#include "engine/core/game_object.h"

namespace Core {

void Sheduler::Init() {
    if (instance) return;
    engine::GameObject* object = engine::GameObject::Create("Sheduler");
    instance = object->AddComponent<Sheduler>();
    engine::DontDestroyOnLoad(object);
}

engine::RoutineId Sheduler::PlayCoroutine(engine::Routine routine) {
    if (!instance) Init();
    return instance->StartCoroutine(std::move(routine));
}

void Sheduler::Awake() {
    // Set before the event so that its handlers already read true.
    IsGameStarted = true;
    OnGameStart.Raise();
}

void Sheduler::Update() {
    OnUpdate.Raise();
}

void Sheduler::FixedUpdate() {
    OnFixedUpdate.Raise();
}

void Sheduler::OnApplicationQuit() {
    OnGameQuit.Raise();
}

void Sheduler::OnDestroy() {
    // Destroying a duplicate leaves the registered instance alone; once cleared, PlayCoroutine
    // creates a new one.
    if (instance.Get() == this) instance.Reset();
    OnDestred.Raise();
}

} // namespace Core
