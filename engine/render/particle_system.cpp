#include "engine/render/particle_system.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// A burst is tens of particles; these bounds only stop a mistyped document from eating the frame or memory.
constexpr std::size_t kMaxLiveParticles = 10000;
constexpr int kMaxBurstsPerStep = 4;

} // namespace

float ParticleSystem::FrameSeconds() {
    return Time::DeltaTime();
}

void ParticleSystem::OnEnable() {
    Enlist();
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Delist();
    Clear();
    looping_ = false;
}

void ParticleSystem::Play() {
    Emit(burstCount);
    looping_ = loop;
    loopClock_ = 0;
}

void ParticleSystem::Stop() {
    looping_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || particles_.size() >= kMaxLiveParticles) return;
    count = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(count), kMaxLiveParticles - particles_.size()));
    Vec2 origin = GetTransform().Position();
    float base = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
    for (int i = 0; i < count; ++i) {
        float angle = (base + Random::Range(-spreadAngle / 2, spreadAngle / 2)) * Mathf::Deg2Rad;
        float speed = Random::Range(speedMin, speedMax);
        particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0});
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    std::erase_if(particles_, [&](Particle& p) {
        p.age += seconds;
        if (p.age >= lifetime) return true;
        p.velocity.y += gravity * seconds;
        p.position += p.velocity * seconds;
        return false;
    });
    if (looping_ && lifetime > 0 && std::isfinite(lifetime)) {
        loopClock_ += seconds;
        // A lifetime far below the frame time would mean thousands of bursts (and, for one that
        // subtraction cannot shrink, no end): a step emits a few and lets the rest go.
        for (int bursts = 0; loopClock_ >= lifetime && bursts < kMaxBurstsPerStep; ++bursts) {
            loopClock_ -= lifetime;
            Emit(burstCount);
        }
        if (loopClock_ >= lifetime) loopClock_ = std::fmod(loopClock_, lifetime);
    }
}

void ParticleSystem::Draw(Renderer& renderer) {
    if (particles_.empty()) return;
    const Texture* texture = sprite ? sprite->TextureFor(startSize * renderer.PixelsPerUnit()) : nullptr;
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        float t = LifeFraction(p);
        float half = SizeAt(t) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, t);
        if (!texture) {
            // Plain squares are filled rectangles: far cheaper than triangles on the software target.
            renderer.FillRect(p.position - Vec2{half, half}, {2 * half, 2 * half}, c, Space::World);
            continue;
        }
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({p.position + Vec2{-half, -half}, c, {0, 1}});
        vertices_.push_back({p.position + Vec2{half, -half}, c, {1, 1}});
        vertices_.push_back({p.position + Vec2{half, half}, c, {1, 0}});
        vertices_.push_back({p.position + Vec2{-half, half}, c, {0, 0}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (texture) renderer.DrawGeometry(vertices_, indices_, texture, Space::World);
}

} // namespace engine::render
