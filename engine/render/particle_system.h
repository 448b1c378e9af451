#pragma once
// Small particle bursts for death effects, explosions and stars. Each Play() (and, with playOnEnable,
// each enabling) emits `burstCount` particles at the object's position, spread over `spreadAngle` degrees
// around `direction`, with speeds between speedMin and speedMax; they fall with `gravity` (world units/s²),
// shrink from startSize to endSize and fade from startColor to endColor over their lifetime. Draws use
// `sprite` when set, otherwise soft squares. Simulation runs on game time in LateUpdate; draws are sorted
// like every Drawable. Random draws come from engine::Random, so a seeded run repeats.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

#include <memory>
#include <vector>

namespace engine::render {

/// The particle system component.
class ParticleSystem final : public Component, public Drawable {
public:
    int burstCount = 20;
    float lifetime = 1;
    float speedMin = 1, speedMax = 3;
    Vec2 direction{0, 1};
    float spreadAngle = 360; // degrees, centred on direction
    float startSize = 0.2f, endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = -9.81f;
    bool playOnEnable = true;
    bool loop = false; // re-bursts every lifetime while playing
    std::shared_ptr<Sprite> sprite;

    /// Emits one burst now (and keeps re-bursting when loop is set).
    void Play();
    /// Emits `count` particles now.
    void Emit(int count);
    /// Stops re-bursting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// True while particles are alive or a loop is running.
    bool IsAlive() const { return !particles_.empty() || looping_; }
    /// Number of live particles.
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Calls f(position, size, colour) for every live particle, as it would be drawn now.
    template <class F> void ForEachParticle(F&& f) const {
        for (const Particle& p : particles_) {
            float t = LifeFraction(p);
            f(p.position, SizeAt(t), Color::Lerp(startColor, endColor, t));
        }
    }
    /// Advances the simulation by `seconds` (LateUpdate does this with the frame's delta time).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Simulate(FrameSeconds()); }
    void Draw(Renderer& renderer) override;

    static void DescribeFields(FieldList<ParticleSystem>& f) {
        f("burstCount", &ParticleSystem::burstCount)("lifetime", &ParticleSystem::lifetime)(
            "speedMin", &ParticleSystem::speedMin)("speedMax", &ParticleSystem::speedMax)(
            "direction", &ParticleSystem::direction)("spreadAngle", &ParticleSystem::spreadAngle)(
            "startSize", &ParticleSystem::startSize)("endSize", &ParticleSystem::endSize)(
            "startColor", &ParticleSystem::startColor)("endColor", &ParticleSystem::endColor)(
            "gravity", &ParticleSystem::gravity)("playOnEnable", &ParticleSystem::playOnEnable)(
            "loop", &ParticleSystem::loop)("sprite", &ParticleSystem::sprite)(
            "sortingLayerName", &ParticleSystem::sortingLayerName)("sortingOrder",
                                                                   &ParticleSystem::sortingOrder);
    }

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0;
    };
    static float FrameSeconds();
    float LifeFraction(const Particle& p) const { return lifetime > 0 ? p.age / lifetime : 1; }
    float SizeAt(float t) const { return startSize + (endSize - startSize) * t; }
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    float loopClock_ = 0;
    bool looping_ = false;
};

} // namespace engine::render
