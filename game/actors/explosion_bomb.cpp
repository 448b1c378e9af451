#include "game/actors/explosion_bomb.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "toolkit/sound_manager.h"

namespace game::actors {

void ExplosionBomb::OnEnable() {
    timeCurrent = timeToLive;
    PlaySound();
}

void ExplosionBomb::PlaySound() {
    // A pooled one-shot: the bang outlives the effect's object and obeys the Sound setting.
    if (!clip) return;
    if (NTool::Sound::SoundManager* sound = NTool::Sound::SoundManager::Instance())
        sound->PlaySoundCreateItem(clip, 1);
}

void ExplosionBomb::Update() {
    timeCurrent -= engine::Time::DeltaTime();
    if (timeCurrent <= 0) engine::Destroy(GetGameObject());
}

} // namespace game::actors
