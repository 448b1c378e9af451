#pragma once
// Sheduler: a process-wide hook into the frame loop for plain objects (which have no per-frame callback
// of their own), and a host for routines that must survive scene changes. Init() runs once at start-up,
// before the first scene loads; the component lives on an object kept across scene loads.
//
//   Core::Sheduler::OnUpdate.Subscribe(Core::Action(this, &Countdown::Tick));
//   Core::Sheduler::OnUpdate.Unsubscribe(Core::Action(this, &Countdown::Tick));

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "toolkit/event.h"

namespace Core {

class Sheduler : public engine::Component {
public:
    /// Raised once, when the scheduler component is created (later subscribers never see it).
    static inline Event<> OnGameStart;
    /// Raised when the app quits.
    static inline Event<> OnGameQuit;
    /// Raised every frame, in the update phase.
    static inline Event<> OnUpdate;
    /// Raised every fixed physics step.
    static inline Event<> OnFixedUpdate;
    /// Raised when the scheduler component is destroyed.
    static inline Event<> OnDestred;
    /// False until the scheduler component exists.
    static inline bool IsGameStarted = false;
    /// The scheduler component.
    static inline engine::Ref<Sheduler> instance;

    /// Creates the scheduler's object (kept across scene loads) unless it exists already.
    static void Init();
    /// Starts a routine on the scheduler's object, where scene changes do not stop it.
    static engine::RoutineId PlayCoroutine(engine::Routine routine);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};

} // namespace Core
