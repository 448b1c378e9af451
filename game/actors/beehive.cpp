/*
 * Turns a hive's authored waves into launched bees over time. OnPlay starts the IESpawnBee
 * coroutine, which waits, looks up the spawn point and hands each wave to BeehiveData::Spawn; that
 * asks each step for its bees and records them in the hive's beesSpawned list, which
 * OnDestroyAllBee later empties. The smart quota is shared by the whole hive, so beeStartSpawned
 * counts across waves. Content that cannot be used is logged and skipped, and the remaining bees
 * still spawn.
 */
#include "game/actors/beehive.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/actors/actor_host.h"
#include "game/progression/bee_data.h"

#include <algorithm>
#include <cmath>

using game::progression::BEE_TYPE;
using game::progression::BeeData;

namespace game::actors {

void WarnLevelContent(const std::string& what) {
    // One line per level object is enough to find the fault; a swarm would otherwise repeat it per bee.
    static engine::Ref<engine::GameObject> warnedLevel;
    static bool warnedWithoutLevel = false;
    ActorHost* host = ActorHost::Current();
    engine::Transform* root = host ? host->LevelRoot() : nullptr;
    engine::GameObject* level = root ? root->GetGameObject() : nullptr;
    // Only the last level warned about is remembered, so its first problem silences later ones
    // even when their text differs. Without a level object a plain flag allows one warning in
    // total.
    if (level ? warnedLevel.Get() == level : warnedWithoutLevel) return;
    if (level)
        warnedLevel = engine::Ref<engine::GameObject>(level);
    else
        warnedWithoutLevel = true;
    engine::Log::Warning(level ? level->Name() : std::string("level"), ": ", what);
}

Bee* BeeSpawnData::Spawn(engine::Vec3 _pos, engine::Transform* _parent) const {
    // Other kinds return here without a warning, before the table is consulted.
    if (beeType != BEE_TYPE::Normal) return nullptr;
    BeeData* table = BeeData::Instance();
    std::shared_ptr<engine::Prefab> prefab = table ? table->GetBeePrefab(beeType) : nullptr;
    if (!prefab) {
        WarnLevelContent("no bee template for bee kind " + std::to_string(static_cast<int>(beeType)));
        return nullptr;
    }
    engine::InstantiateDef def;
    def.parent = _parent;
    def.position = _pos;
    engine::GameObject* object = engine::Instantiate(*prefab, def);
    if (!object) return nullptr;
    Bee* bee = object->GetComponent<Bee>();
    if (!bee) {
        WarnLevelContent("the bee template has no Bee");
        // An object without a Bee could be neither launched nor listed for later removal, so it is
        // destroyed here.
        engine::Destroy(object);
    }
    return bee;
}

int BeehiveData::Count() const {
    int total = 0;
    for (const BeeSpawnData& step : listStepBeeSpawn)
        total += step.count;
    return total;
}

// Reads the ranges that Spawn copies in, so it is meaningful only after that copy. With x from 1
// to 3 a flipped wave gets x from -3 to -1; y is never mirrored.
engine::Vec2 BeehiveData::RandomStartVelocity() const {
    float x = engine::Random::Range(xMin, xMax);
    float y = engine::Random::Range(yMin, yMax);
    return {isFlip ? -x : x, y};
}

namespace {
// An authoring slip (a spread of 1e10) would put bees where the physics cannot work out their contacts
// in any time: the spread, and the walk it makes from bee to bee, stay within reach of the hive.
constexpr float kMaxSpawnSpread = 50, kSpawnReach = 200;
} // namespace

// `_beehive` must not be null: the quota and the smart weights are read through it for each bee
// created.
void BeehiveData::Spawn(Beehive* _beehive, std::vector<engine::Ref<Bee>>& _list, engine::Vec3 _pos,
                        engine::Transform* _parent, float _xMax, float _xMin, float _yMax, float _yMin,
                        bool _flip) {
    beehive = engine::Ref<Beehive>(_beehive);
    xMax = _xMax;
    xMin = _xMin;
    yMax = _yMax;
    yMin = _yMin;
    isFlip = _flip;
    engine::Vec3 p = _pos;
    // A negative spread counts by its size and a non-finite one as none: -2 gives 2, 1e10 gives
    // 50, NaN gives 0.
    auto spread = [](float v) { return std::isfinite(v) ? std::min(std::abs(v), kMaxSpawnSpread) : 0.0f; };
    const float scatterX = spread(offset.x), scatterY = spread(offset.y);
    for (const BeeSpawnData& step : listStepBeeSpawn)
        for (int i = 0; i < step.count; ++i) {
            // p carries over from bee to bee, so the swarm wanders: with a spread of 2 the third
            // bee may be up to 6 from the start on this axis. The clamp is measured from `_pos`,
            // not from the previous bee, which bounds the whole walk.
            p.x = std::clamp(engine::Random::Range(p.x - scatterX, p.x + scatterX), _pos.x - kSpawnReach,
                             _pos.x + kSpawnReach);
            p.y = std::clamp(engine::Random::Range(p.y - scatterY, p.y + scatterY), _pos.y - kSpawnReach,
                             _pos.y + kSpawnReach);
            Bee* bee = step.Spawn(p, _parent);
            // A bee that could not be made is skipped before CheckBeeSmart, so it uses up none of
            // the quota.
            if (!bee) continue;
            engine::Vec2 v = RandomStartVelocity();
            bool smart = _beehive->CheckBeeSmart();
            bee->FlyToTarget(v, _flip, smart, _beehive->beeSmartTarget);
            _list.push_back(engine::Ref<Bee>(bee));
        }
}

int Beehive::Count() const {
    int total = 0;
    for (const BeehiveData& wave : datas)
        total += wave.Count();
    return total;
}

int Beehive::BeeSmartCount() const {
    int count = Count();
    if (count <= 0) return 0;
    // The cast drops the fraction: 50 percent of 7 bees is 3.5, so 3 may be smart.
    return static_cast<int>(static_cast<float>(beeSmartPercent) / 100.0f * static_cast<float>(count));
}

bool Beehive::CheckBeeSmart() {
    // The quota is a ceiling, not a promise: bees that fail the 80 in 100 draw are not made up
    // for, so a hive may end with fewer smart bees.
    if (beeStartSpawned < BeeSmartCount() && engine::Random::Range(0, 100) < 80) {
        ++beeStartSpawned;
        return true;
    }
    return false;
}

void Beehive::ShowNotDraw() {
    for (const auto& zone : listNotDraw)
        if (NotDraw* z = zone.Get()) z->Show();
}

void Beehive::HideNotDraw() {
    for (const auto& zone : listNotDraw)
        if (NotDraw* z = zone.Get()) z->Hide();
}

void Beehive::LoadAssets() {
    listNotDraw.clear();
    for (NotDraw* zone : GetGameObject()->GetComponentsInChildren<NotDraw>(false))
        listNotDraw.emplace_back(zone);
}

void Beehive::OnSetup() {
    ShowNotDraw();
    beeFlip = direction == BEEHIVE_DIRECTION::LEFT;
    if (engine::GameObject* picture = myAnim.Get()) {
        engine::Vec3 s = picture->GetTransform().LocalScale();
        // Starting from the absolute value lets OnSetup run again without turning the picture
        // back: a scale of -1 facing LEFT stays -1.
        float x = std::abs(s.x);
        picture->GetTransform().SetLocalScale({beeFlip ? -x : x, s.y, s.z});
    }
}

void Beehive::OnPlay() {
    HideNotDraw();
    if (!datas.empty()) StartCoroutine(IESpawnBee());
}

engine::Routine Beehive::IESpawnBee() {
    co_await engine::WaitForSeconds{delaySpawnBee};
    for (std::size_t i = 0; i < datas.size(); ++i) {
        co_await engine::WaitForSeconds{datas[i].timeDelay};
        // The spawn point and level root are looked up after the wait, so a spawn point that moved
        // meanwhile is used where it is now.
        engine::GameObject* spawn = positionSpawn.Get();
        engine::Vec3 pos = spawn ? spawn->GetTransform().Position() : GetTransform().Position();
        ActorHost* host = ActorHost::Current();
        engine::Transform* parent = host ? host->LevelRoot() : nullptr;
        datas[i].Spawn(this, beesSpawned, pos, parent, startVelocityXMax, startVelocityXMin,
                       startVelocityYMax, startVelocityYMin, beeFlip);
    }
}

void Beehive::OnDestroyAllBee() {
    // Bees that are already gone resolve to null and are skipped; clearing the list makes a
    // repeated call do nothing.
    for (const auto& bee : beesSpawned)
        if (Bee* b = bee.Get()) b->OnDestroyThis();
    beesSpawned.clear();
}

} // namespace game::actors
