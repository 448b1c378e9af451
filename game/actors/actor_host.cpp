#include "game/actors/actor_host.h"

#include "engine/core/game_object.h"
#include "game/gameplay/dog_spawn.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/level_controller.h"

namespace {

// The running game: the scene's controller and its current level object, each optional.
class GameplayHost final : public ActorHost {
public:
    GAME_STATE GameState() const override {
        GamePlayController* c = GamePlayController::Instance();
        return c ? c->GameState() : GAME_STATE::NONE;
    }
    void DogDiedInPlay() override {
        if (GamePlayController* c = GamePlayController::Instance()) c->SetGameState(GAME_STATE::LOSE);
    }
    void AddListening(GAME_STATE state, Core::Action listener) override {
        if (GamePlayController* c = GamePlayController::Instance())
            c->Event().AddListening(state, std::move(listener));
    }
    void RemoveListening(GAME_STATE state, const Core::Action& listener) override {
        if (GamePlayController* c = GamePlayController::Instance())
            c->Event().RemoveListening(state, listener);
    }
    engine::Vec3 BeeSmartTarget1() const override {
        GamePlayController* c = GamePlayController::Instance();
        return c ? c->BeeSmartTarget1() : engine::Vec3{};
    }
    engine::Vec3 BeeSmartTarget2() const override {
        GamePlayController* c = GamePlayController::Instance();
        return c ? c->BeeSmartTarget2() : engine::Vec3{};
    }
    void UpdatePointDogCollision(engine::Vec2 point) override {
        if (GamePlayController* c = GamePlayController::Instance()) c->UpdatePointDogCollision(point);
    }
    engine::GameObject* RandomDog() override {
        LevelController* level = LevelController::Instance();
        LevelDog* dog = level ? level->RandomDog() : nullptr;
        auto* carrier = dynamic_cast<engine::Component*>(dog);
        return carrier ? carrier->GetGameObject() : nullptr;
    }
    void KillDog(LevelDog* dog) override {
        if (LevelController* level = LevelController::Instance()) level->KillDog(dog);
    }
    engine::Transform* LevelRoot() override {
        LevelController* level = LevelController::Instance();
        return level ? &level->GetTransform() : nullptr;
    }
    int LevelTime() const override {
        LevelController* level = LevelController::Instance();
        return level ? level->Data().time : 0;
    }
    int StarLevel() const override {
        GamePlayController* c = GamePlayController::Instance();
        return c ? c->StarLevel() : 0;
    }
};

} // namespace

ActorHost* ActorHost::Current() {
    static GameplayHost gameplay;
    if (ActorHost* host = installed.Get()) return host;
    return &gameplay;
}

void StateListeners::Add(GAME_STATE state, Core::Action listener) {
    ActorHost::Current()->AddListening(state, listener);
    entries_.emplace_back(state, std::move(listener));
}

void StateListeners::RemoveAll() {
    for (const auto& [state, listener] : entries_)
        ActorHost::Current()->RemoveListening(state, listener);
    entries_.clear();
}
