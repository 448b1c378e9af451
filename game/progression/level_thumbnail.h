#pragma once
// The level list's picture of a level, drawn from the level itself: the pictures its document shows when
// it is set up (scenery, hives, hazards, the dog at its spawn point), in drawing order, fitted into a
// slot. A thumbnail is read the first time its level is shown and kept for the rest of the run: the level
// is made under an inactive holder (nothing in it wakes, no body or sound starts), its sprites are read
// and it is destroyed at once. The level's own background makes each map's pictures its own.

#include "engine/core/math.h"
#include "engine/render/sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace game::progression {

/// One picture of a level, in world units.
struct ThumbnailPiece {
    std::shared_ptr<engine::render::Sprite> sprite;
    engine::Color color = engine::Color::White();
    engine::Vec2 center;
    engine::Vec2 size;
};

/// A level drawn small: its pictures back to front, and the part of the world the level's view shows (framed
/// as the play screen frames it, game/progression/play_area.h).
struct LevelThumbnail {
    std::vector<ThumbnailPiece> pieces;
    engine::Vec2 viewHalfSize{4.8f, 8.533f};
    engine::Vec2 viewCenter{0, -0.533f};
};

/// The thumbnail of the level document at `path` ("Levels/Map1/Level3"), read on first ask and kept; null
/// when the level cannot be read.
const LevelThumbnail* LevelThumbnailFor(const std::string& path);

/// Reads a thumbnail from a level document at `path` without keeping it (null when it cannot be read).
std::unique_ptr<LevelThumbnail> ReadLevelThumbnail(const std::string& path);

/// Adds the thumbnail's pictures to `slot`, outlined, `fill` of the slot's height and centred; returns
/// the root of the pictures.
engine::GameObject* ShowLevelThumbnail(const LevelThumbnail& thumbnail, engine::ui::RectTransform& slot,
                                       float fill);

} // namespace game::progression
