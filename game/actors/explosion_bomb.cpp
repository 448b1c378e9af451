#include "game/actors/explosion_bomb.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

void ExplosionBomb::OnEnable() {
    timeCurrent = timeToLive;
    PlaySound();
}

void ExplosionBomb::PlaySound() {
    if (!clip) return;
    auto* source = GetComponent<engine::audio::AudioSource>();
    if (!source) source = GetGameObject()->AddComponent<engine::audio::AudioSource>();
    source->clip = clip;
    source->volume = 1;
    source->Play();
}

void ExplosionBomb::Update() {
    timeCurrent -= engine::Time::DeltaTime();
    if (timeCurrent <= 0) engine::Destroy(GetGameObject());
}
