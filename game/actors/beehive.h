#pragma once
// Beehive: releases the level's bees once play begins. The swarm is a list of waves (BeehiveData); each
// wave waits its own delay, then creates its steps' bees (BeeSpawnData) at the spawn point with a random
// scatter, launches each with a random start velocity and marks it smart while the hive's quota lasts.
// While the player draws, the hive's NotDraw zones keep strokes off it. The level object drives it:
// OnSetup at set-up, OnPlay at PLAY, OnDestroyAllBee when the level goes away.
//
// The delays add up: with the defaults (hive 1 s, wave 1 s) the first wave leaves 2 s after PLAY.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/actors/bee.h"
#include "game/actors/not_draw.h"

#include <cstdint>
#include <vector>

namespace game::actors {

class Beehive;

/// The side a hive faces; LEFT mirrors its picture and its bees' start velocity.
enum class BEEHIVE_DIRECTION : std::int32_t { RIGHT = 0, LEFT = 1 };

/// One step of a wave: `count` bees of one kind.
struct BeeSpawnData {
    game::progression::BEE_TYPE beeType = game::progression::BEE_TYPE::Normal;
    int count = 0;

    /// The kind.
    game::progression::BEE_TYPE BeeType() const { return beeType; }
    /// The number of bees.
    int Count() const { return count; }
    /// Creates one bee of this kind under `_parent` at world `_pos`; nullptr when the kind has no template.
    Bee* Spawn(engine::Vec3 _pos, engine::Transform* _parent) const;

    static void DescribeFields(engine::FieldList<BeeSpawnData>& f) {
        f("beeType", &BeeSpawnData::beeType)("count", &BeeSpawnData::count);
    }
};

/// One wave of a hive.
struct BeehiveData {
    std::vector<BeeSpawnData> listStepBeeSpawn;
    engine::Vec2 offset;
    float timeDelay = 1;
    // Copied from the hive when the wave spawns.
    engine::Ref<Beehive> beehive;
    float xMax = 0, xMin = 0, yMax = 0, yMin = 0;
    bool isFlip = false;

    /// The steps, in order.
    const std::vector<BeeSpawnData>& ListStepBeeSpawn() const { return listStepBeeSpawn; }
    /// Scatter half-widths of the spawn position.
    engine::Vec2 Offset() const { return offset; }
    /// Seconds before this wave.
    float TimeDelay() const { return timeDelay; }
    /// Bees in the wave.
    int Count() const;
    /// Releases the wave: every bee is scattered around the previous one and launched.
    void Spawn(Beehive* _beehive, std::vector<engine::Ref<Bee>>& _list, engine::Vec3 _pos,
               engine::Transform* _parent, float _xMax, float _xMin, float _yMax, float _yMin, bool _flip);
    /// A start velocity in the wave's ranges (x mirrored when flipped).
    engine::Vec2 RandomStartVelocity() const;

    static void DescribeFields(engine::FieldList<BeehiveData>& f) {
        f("listStepBeeSpawn", &BeehiveData::listStepBeeSpawn)("offset", &BeehiveData::offset)(
            "timeDelay", &BeehiveData::timeDelay);
    }
};

/// A beehive of a level.
class Beehive : public engine::Component {
public:
    BEEHIVE_DIRECTION direction = BEEHIVE_DIRECTION::RIGHT;
    std::vector<BeehiveData> datas;
    float delaySpawnBee = 1;
    int beeSmartPercent = 50;
    std::vector<float> beeSmartTarget;
    float startVelocityXMax = 1, startVelocityXMin = 1;
    float startVelocityYMax = 0, startVelocityYMin = 0;
    engine::Ref<engine::GameObject> positionSpawn;
    engine::Ref<engine::GameObject> myAnim;
    std::vector<engine::Ref<NotDraw>> listNotDraw;

    std::vector<engine::Ref<Bee>> beesSpawned;
    bool beeFlip = false;
    int beeStartSpawned = 0;

    /// Set-up: no-draw zones shown, facing applied.
    void OnSetup();
    /// Play: no-draw zones hidden, waves released over time.
    void OnPlay();
    /// Destroys every bee this hive made that still exists.
    void OnDestroyAllBee();
    /// Enables every live no-draw zone.
    void ShowNotDraw();
    /// Disables every live no-draw zone.
    void HideNotDraw();
    /// True for a bee that may be smart (80 % while the quota lasts).
    bool CheckBeeSmart();
    /// Authoring step: collects the NotDraw zones among the active children.
    void LoadAssets();
    /// The timed spawn sequence.
    engine::Routine IESpawnBee();

    /// Smart bee weights (0: stroke contact point, 1: dog contact point).
    const std::vector<float>& BeeSmartTarget() const { return beeSmartTarget; }
    /// Bees over every wave.
    int Count() const;
    /// How many bees may be smart.
    int BeeSmartCount() const;

    static void DescribeFields(engine::FieldList<Beehive>& f) {
        f("direction", &Beehive::direction)("datas", &Beehive::datas)(
            "delaySpawnBee", &Beehive::delaySpawnBee)("beeSmartPercent", &Beehive::beeSmartPercent)(
            "beeSmartTarget", &Beehive::beeSmartTarget)("startVelocityXMax", &Beehive::startVelocityXMax)(
            "startVelocityXMin", &Beehive::startVelocityXMin)("startVelocityYMax",
                                                              &Beehive::startVelocityYMax)(
            "startVelocityYMin", &Beehive::startVelocityYMin)("positionSpawn", &Beehive::positionSpawn)(
            "myAnim", &Beehive::myAnim)("listNotDraw", &Beehive::listNotDraw);
    }
};

/// Logs one warning per level object about authored content it cannot use ("<level>: <what>").
void WarnLevelContent(const std::string& what);

} // namespace game::actors
