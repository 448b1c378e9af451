#pragma once
// LevelActors: the level object's actor lists — its beehives, hint and tutorial — and their part of the
// level's flow, next to the LevelController on the level root. At SETUP every hive is set up, the hint is
// hidden and tutorial panel 0 shows; at PLAY the tutorial and hint hide and every hive starts; when the
// level object goes, every hive's bees go with it. Missing entries are skipped; content the level cannot
// use (no dog template for the equipped skin, a hive entry that is gone) logs one warning naming the level.
//
//   {"type": "LevelActors", "beehives": [{"$ref": "Beehive", "component": "Beehive"}],
//    "hint": {"$ref": "Hint", "component": "HintLevel"}, "tutorial": {"$ref": "Tutorial", "component":
//    "TutorialLevel"}}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/actors/actor_host.h"
#include "game/actors/beehive.h"
#include "game/actors/hint_level.h"
#include "game/actors/tutorial_level.h"

#include <vector>

/// The level's hives, hint and tutorial.
class LevelActors : public engine::Component {
public:
    std::vector<engine::Ref<Beehive>> beehives;
    engine::Ref<HintLevel> hint;
    engine::Ref<TutorialLevel> tutorial;

    /// The live level's actor lists, or nullptr.
    static LevelActors* Instance() { return instance.Get(); }
    /// True when the level offers the hint (its tutorial has no panels).
    bool IsHint() const;
    /// Hives set up, hint hidden, tutorial panel 0.
    void OnSetup();
    /// Shows tutorial panel `index` (after the index-th finished stroke).
    void ShowTutorial(int index);
    /// Shows the hint once per level object, never while bees fly.
    void ShowHint();
    /// Tutorial and hint hidden, hives started.
    void OnPlay();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<LevelActors>& f) {
        f("beehives", &LevelActors::beehives)("hint", &LevelActors::hint)("tutorial", &LevelActors::tutorial);
    }

private:
    static inline engine::Ref<LevelActors> instance;
    StateListeners listeners_;
};
