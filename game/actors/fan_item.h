#pragma once
// FanItem: a fan that idles while the player draws and blows at PLAY. Its `wind` child (authored with the
// level, usually a WindArea trigger) is hidden while the player draws and shown at PLAY. Its optional
// `windPreview` child is the opposite: a faint picture of where the wind will blow, shown while the player
// draws so the wind's reach is plain before play begins, and hidden when the real wind takes over.
// WindArea: a trigger that pushes every body inside it, used for the fan's wind and the black hole's
// magnet (which pulls towards its centre instead).

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "game/actors/actor_host.h"
#include "toolkit/setup_animation.h"

#include <cstdint>
#include <string>

namespace engine::physics {
class Collider2D;
} // namespace engine::physics

namespace game::actors {

/// The fan's looks.
class FandAnimation : public RW::Tools::SetupAnimation {
public:
    std::string idle;
    std::string run;

    /// Loops `idle` when it is named.
    void PlayIdle();
    /// Loops `run` when it is named.
    void PlayRun();

    static void DescribeFields(engine::FieldList<FandAnimation>& f) {
        f("idle", &FandAnimation::idle)("run", &FandAnimation::run);
    }
};

/// A fan.
class FanItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> wind;
    engine::Ref<FandAnimation> myAnim;
    engine::Ref<engine::GameObject> windPreview;

    /// Set-up: wind hidden, its preview shown, idle.
    void Setup();
    /// Play: wind shown, its preview hidden, running.
    void Play();

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<FanItem>& f) {
        f("wind", &FanItem::wind)("myAnim", &FanItem::myAnim)("windPreview", &FanItem::windPreview);
    }

private:
    StateListeners listeners_;
};

/// Pushes the bodies inside its trigger every physics step.
class WindArea : public engine::Component {
public:
    /// Force in the area's local frame (rotates with the fan), newtons.
    engine::Vec2 force{0, 20};
    /// Force towards the area's centre, newtons (a magnet; 0 for plain wind).
    float pull = 0;
    /// Layers of the bodies it moves.
    std::uint32_t layerMask = 0xFFFFFFFFu;

    void OnTriggerStay2D(engine::physics::Collider2D* other) override;

    static void DescribeFields(engine::FieldList<WindArea>& f) {
        f("force", &WindArea::force)("pull", &WindArea::pull)("layerMask", &WindArea::layerMask);
    }
};

} // namespace game::actors
