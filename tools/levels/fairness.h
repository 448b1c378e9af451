#pragma once
// The fairness rules a level's layout, ink and hint must keep:
//   banner     nothing that decides the level, no dog and no ground strip lies under the advertisement
//              banner at the foot of the screen (it covers `bannerHeight` of the 1920-unit reference
//              screen, assets/Settings/AdNetwork.json; the camera frames the play area above it);
//   HUD        no hive sits under the HUD at the top of the screen (down to the ink bar's lower edge);
//   slack      three stars keep at least 0.25 units of ink beyond what the solution uses when the finger
//              pauses before each lift (the pen catches up with the finger and draws on);
//   hint       the hint shows every stroke of the solution, in order, each within the hint tolerance.

#include "engine/core/fields.h"
#include "tools/levels/battery.h"
#include "tools/levels/level_document.h"

#include <set>
#include <string>
#include <vector>

namespace levels {

inline constexpr float kStarSlack = 0.25f;
/// The finger rests this many frames before each lift in the slack measure (half a second).
inline constexpr int kPauseBeforeLiftFrames = 30;
/// Depth of the HUD from the top of the 1920-unit reference screen: the ink bar's lower edge
/// (tools/ui/panels.py, hud(): the bar sits 262 down, 80 tall).
inline constexpr float kHudDepth = 302;
inline constexpr float kReferenceHeight = 1920;
/// How far a hive's picture reaches above its centre.
inline constexpr float kHiveHalfHeight = 0.6f;
/// How far a dog's feet are below its spawn point.
inline constexpr float kDogFeet = 0.55f;

/// Hausdorff distance between two polylines (each point of one to the other, both ways).
float Deviation(const Polyline& a, const Polyline& b);

/// Where the banner and the HUD begin on the screen, in world units.
struct ScreenBands {
    float bannerTop = -8;   // the banner covers what lies below
    float hudBottom = 5.3f; // the HUD covers what lies above
};

/// The bands of a level whose play area reaches `cameraSize` above and below y = 0, framed as the game
/// frames it: ending on the top edge of a banner that covers `bannerFraction` of the screen's height.
ScreenBands BandsFor(float cameraSize, float bannerFraction);

/// What the fairness rules look at.
struct FairnessInput {
    const LevelDocument* doc = nullptr;
    float halfHeight = 8;             // the play area's half-height around y = 0 (the level's cameraSize)
    float bannerFraction = 1.0f / 16; // the banner's share of the screen's height
    std::set<std::string> deciding;   // the hazard types that decide this level
    std::vector<Polyline> solution;   // the solution's strokes, in order
    float ink = 10;                   // the ink allowance
    int star3 = 0;                    // percentage of the ink that must remain for 3 stars
    bool pausedWon = false;           // the solution, paused before each lift, wins
    float pausedInk = 0;              // and uses this much ink
};

/// The report's "fairness" entry: the rules the level breaks ("broken") and the measured slack.
engine::Json Fairness(const FairnessInput& in);

} // namespace levels
