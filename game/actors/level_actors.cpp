/*
 * Ties a level's hives, hint and tutorial to the game state: while enabled it listens for SETUP
 * and PLAY and passes each change on to the entries that still exist. The latest instance to wake
 * becomes the one Instance() returns, until it is destroyed.
 */
#include "game/actors/level_actors.h"

#include "engine/core/game_object.h"
#include "game/actors/actor_host.h"
#include "game/gameplay/dog_spawn.h"
#include "game/gameplay/level_controller.h"

void LevelActors::Awake() {
    instance = engine::Ref<LevelActors>(this);
}

void LevelActors::OnEnable() {
    listeners_.Add(GAME_STATE::SETUP, Core::Action(this, &LevelActors::OnSetup));
    listeners_.Add(GAME_STATE::PLAY, Core::Action(this, &LevelActors::OnPlay));
}

void LevelActors::OnDisable() {
    listeners_.RemoveAll();
}

void LevelActors::OnDestroy() {
    for (const auto& hive : beehives)
        if (Beehive* h = hive.Get()) h->OnDestroyAllBee();
    // A newer level may already have taken over the shared reference in its Awake, so only the
    // current holder clears it.
    if (instance.Get() == this) instance.Reset();
}

// A missing tutorial counts as one without panels.
bool LevelActors::IsHint() const {
    TutorialLevel* t = tutorial.Get();
    return !t || !t->IsActive();
}

void LevelActors::OnSetup() {
    for (const auto& hive : beehives) {
        if (Beehive* h = hive.Get())
            h->OnSetup();
        else
            WarnLevelContent("a beehive entry is missing");
    }
    if (HintLevel* h = hint.Get()) h->Hide();
    ShowTutorial(0);
}

void LevelActors::ShowTutorial(int index) {
    if (TutorialLevel* t = tutorial.Get(); t && t->IsActive()) t->Show(index);
}

void LevelActors::ShowHint() {
    if (CurrentGameState() == GAME_STATE::PLAY) return;
    if (HintLevel* h = hint.Get(); h && !h->IsShow()) h->Show();
}

// The dog check runs only when the current LevelController sits on this same object, which the
// shared transform proves, so another level's dogs are not judged here.
void LevelActors::OnPlay() {
    // Markers that spawned no dog mean the equipped skin has no template; the level plays on without it.
    if (LevelController* level = LevelController::Instance();
        level && &level->GetTransform() == &GetTransform())
        if (!level->dogSpawn.empty() && level->Dogs().empty())
            WarnLevelContent("no dog template for the equipped skin");
    if (TutorialLevel* t = tutorial.Get()) t->Hide();
    if (HintLevel* h = hint.Get()) h->Hide();
    for (const auto& hive : beehives)
        if (Beehive* h = hive.Get()) h->OnPlay();
}
