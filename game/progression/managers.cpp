/*
 * Claims one game manager and one data manager as persistent instances. The data manager that wins
 * its claim initialises the level and skin data in Awake, and the game manager's Start then asks
 * the skin data for the next star goal.
 */
#include "engine/core/scene.h"
#include "game/progression/data_manager.h"
#include "game/progression/game_manager.h"
#include "toolkit/persistent_singleton.h"

using toolkit::ClaimPersistentInstance;

namespace game::progression {

namespace {

// Both manager types draw from this one counter, so ids start at 1 and are not repeated between
// them.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}

} // namespace

GameManager::GameManager() : instanceID(NextInstanceId()) {}

void GameManager::LoadScene(SCENE_NAME scene) {
    engine::SceneManager::LoadScene(SceneNameText(scene));
}

void GameManager::Awake() {
    ClaimPersistentInstance(instance, this);
}

void GameManager::Start() {
    if (instance.Get() != this) return;
    if (DataManager* data = DataManager::Instance())
        if (data->dataDog) data->dataDog->PickNextStarGoal();
}

void GameManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

DataManager::DataManager() : instanceID(NextInstanceId()) {}

void DataManager::Awake() {
    if (ClaimPersistentInstance(instance, this)) Init();
}

void DataManager::Init() {
    if (dataLevel) dataLevel->Init();
    if (dataDog) dataDog->Init();
}

void DataManager::OnDestroy() {
    // A duplicate that lost the claim stops here, so its destruction neither clears the live
    // instance nor tears down that instance's data.
    if (instance.Get() != this) return;
    instance.Reset();
    if (dataLevel) dataLevel->SetDestroy();
    if (dataDog) dataDog->SetDestroy();
}

} // namespace game::progression
