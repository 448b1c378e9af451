#pragma once
// LevelController: the root component of a level object. It holds the level's rules (DataInLevel), the
// play area's half-height (`cameraSize`: it frames the main camera on waking, above the banner's strip,
// game/progression/play_area.h) and the lists of the level's beehives, dog spawn markers, hint and tutorial.
// The level session calls OnSetup once the level is loaded; OnPlay runs when play begins (a PLAY listener
// added through the actor host before the level's first frame). When the level object goes, every hive's bees
// go with it.
//
// Missing entries are skipped; content the level cannot use (a hive entry that is gone, markers that
// spawned no dog because the equipped skin has no template) logs one warning naming the level.
//
//   {"type": "LevelController", "beehives": [{"$ref": "Beehive", "component": "Beehive"}],
//    "dogSpawn": [{"$ref": "DogSpawn", "component": "DogSpawn"}],
//    "hint": {"$ref": "Hint", "component": "HintLevel"},
//    "tutorial": {"$ref": "Tutorial", "component": "TutorialLevel"},
//    "data": {"time": 8, "drawCount": 1, "drawLengthMax": 20, "star3": 70, "star2": 40}, "cameraSize": 8}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/actors/beehive.h"
#include "game/actors/hint_level.h"
#include "game/actors/level_dog.h"
#include "game/actors/tutorial_level.h"
#include "game/gameplay/data_in_level.h"
#include "game/gameplay/dog_spawn.h"

#include <vector>

namespace game::gameplay {

/// The authored lists of a level.
class LevelControllerLoadAssets : public engine::Component {
public:
    std::vector<engine::Ref<game::actors::Beehive>> beehives;
    std::vector<engine::Ref<DogSpawn>> dogSpawn;
    engine::Ref<game::actors::HintLevel> hint;
    engine::Ref<game::actors::TutorialLevel> tutorial;

    /// Authoring: collects every Beehive and DogSpawn below the level object, and the first HintLevel
    /// and TutorialLevel.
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
    const std::vector<engine::Ref<game::actors::LevelDog>>& Dogs() const { return dogs; }
    /// Number of dogs still alive.
    int DogsAlive() const;
    /// True when the level offers the hint: its tutorial has no steps, or it has no tutorial.
    bool IsHint() const;
    /// Spawns the dogs, sets the hives up, hides the hint and shows tutorial step 0.
    void OnSetup();
    /// Shows tutorial step `index` alone (after the index-th finished stroke; ignored outside the steps).
    void ShowTutorial(int index);
    /// Shows the hint once per level object, never while bees fly.
    void ShowHint();
    /// A dog chosen uniformly at random, or nullptr.
    game::actors::LevelDog* RandomDog();
    /// Forgets a dog that is going away.
    void KillDog(game::actors::LevelDog* dog);
    /// Play began: tutorial and hint hidden, the hives and then the dogs start.
    void OnPlay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<LevelController>& f) {
        f("beehives", &LevelController::beehives)("dogSpawn", &LevelController::dogSpawn)(
            "hint", &LevelController::hint)("tutorial", &LevelController::tutorial)(
            "data", &LevelController::data)("cameraSize", &LevelController::cameraSize);
    }

private:
    static inline engine::Ref<LevelController> instance;
    std::vector<engine::Ref<game::actors::LevelDog>> dogs;
    bool listening = false;
};

} // namespace game::gameplay
