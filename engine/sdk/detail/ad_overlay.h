#pragma once
// Internal to engine/sdk: the stand-in network's own interface, drawn over everything the game draws.
// A full-screen advertisement is a dimmed screen with a bright card, a countdown and a close button
// (object path "AdOverlay/Card/Close" for scripted clicks); the banner is a strip at the bottom.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/sdk/ad_network_settings.h"

namespace engine::ui {
class Text;
}

namespace engine::sdk::detail {

/// Drives the network from the frame loop and owns nothing else.
class AdNetworkDriver final : public Component {
public:
    void Update() override;
};

/// The full-screen card: keeps its countdown text current.
class AdOverlayView final : public Component {
public:
    /// Shows the seconds left, or what the player got once the countdown is over.
    void SetRemaining(float seconds, bool rewarded);

    Ref<ui::Text> countdown;
    Ref<ui::Text> caption;
};

/// Makes sure a driver object lives in the current world.
void EnsureDriver();
/// Builds the full-screen overlay for a format; it survives scene loads until destroyed.
GameObject* BuildAdOverlay(AdFormat format, float seconds);
/// Builds the bottom banner, `height` reference-screen units tall.
GameObject* BuildBanner(float height);

} // namespace engine::sdk::detail
