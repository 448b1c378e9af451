#pragma once
// GameManager: the process-wide manager of scene changes. One lives for the whole process; a second one
// destroys its own object.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/progression/scene_name.h"

namespace game::progression {

/// The persistent game manager.
class GameManager : public engine::Component {
public:
    /// The live manager, or nullptr.
    static GameManager* Instance() { return instance.Get(); }
    /// This component's identifier, taken when it is created.
    int InstanceID() const { return instanceID; }
    /// Loads a scene at once, without the loading screen.
    static void LoadScene(SCENE_NAME scene);
    /// Nothing to set up yet.
    void Setup() {}

    bool isShowAOA = true;

    GameManager();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameManager> instance;
    int instanceID = 0;
};

} // namespace game::progression
