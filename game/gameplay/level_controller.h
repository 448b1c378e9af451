#pragma once
// LevelController: the root component of a level object. It holds the level's rules (DataInLevel), the
// camera zoom and the dog spawn markers; the gameplay controller calls OnSetup once the level is loaded,
// and OnPlay runs when play begins (a PLAY listener added before the level's first frame).

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/gameplay/data_in_level.h"
#include "game/gameplay/dog_spawn.h"
#include "game/gameplay/level_dog.h"

#include <functional>
#include <vector>

/// The authored lists of a level.
class LevelControllerLoadAssets : public engine::Component {
public:
    std::vector<engine::Ref<DogSpawn>> dogSpawn;

    /// Authoring: collects every DogSpawn below the level object.
    void LoadAssets();
};

/// The level object.
class LevelController : public LevelControllerLoadAssets {
public:
    DataInLevel data;
    float cameraSize = 8;

    /// The live level object, or nullptr.
    static LevelController* Instance() { return instance.Get(); }
    /// The level's rules.
    const DataInLevel& Data() const { return data; }
    /// The dogs spawned for this attempt (missing ones skipped by callers).
    const std::vector<engine::Ref<LevelDog>>& Dogs() const { return dogs; }
    /// Number of dogs still alive.
    int DogsAlive() const;
    /// What the level's tutorial and hint answer; the actors layer installs it (levels without it have
    /// neither).
    struct Extras {
        std::function<bool()> isHint;
        std::function<void(int)> showTutorial;
        std::function<void()> showHint;
    };
    /// Installs the tutorial and hint handlers of the live level.
    static void SetExtras(Extras extras) { extras_ = std::move(extras); }
    /// True when the level has no tutorial steps (the hint button is offered instead).
    bool IsHint() const { return extras_.isHint ? extras_.isHint() : true; }
    /// Spawns the dogs and shows tutorial step 0.
    void OnSetup();
    /// Shows a tutorial step (levels have no tutorial steps yet).
    void ShowTutorial(int index);
    /// Shows the hint (levels have no hint yet).
    void ShowHint();
    /// A dog chosen uniformly at random, or nullptr.
    LevelDog* RandomDog();
    /// Forgets a dog that is going away.
    void KillDog(LevelDog* dog);
    /// Play began: the dogs start.
    void OnPlay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<LevelController>& f) {
        f("dogSpawn", &LevelController::dogSpawn)("data", &LevelController::data)(
            "cameraSize", &LevelController::cameraSize);
    }

private:
    static inline engine::Ref<LevelController> instance;
    static inline Extras extras_;
    std::vector<engine::Ref<LevelDog>> dogs;
    bool listening = false;
};
