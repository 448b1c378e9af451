/*
 * Checks a level's layout, ink and hint against the fairness rules and gathers a sentence for each
 * breach. The layout pass turns the camera framing into two screen heights, then walks the object
 * tree and compares world positions with them. The ink pass measures what the paused solution
 * leaves above the three-star mark, and the hint pass compares hint and solution strokes pairwise.
 * The passes append to one list, so a breach in one does not hide those in another.
 */
#include "tools/levels/fairness.h"

#include "game/progression/play_area.h"

#include "tools/levels/format.h"
#include "tools/levels/verdict.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace levels {
namespace {

// A missing transform or coordinate reads as 0, so such an object sits at its parent's position.
engine::Vec2 Position(const engine::Json& object) {
    if (!object.contains("transform") || !object["transform"].contains("position")) return {};
    const auto& p = object["transform"]["position"];
    return {p.size() > 0 ? p[0].get<float>() : 0.0f, p.size() > 1 ? p[1].get<float>() : 0.0f};
}

// A missing scale reads as 1, which leaves the collider size it multiplies unchanged.
engine::Vec2 Scale(const engine::Json& object) {
    if (!object.contains("transform") || !object["transform"].contains("scale")) return {1, 1};
    const auto& s = object["transform"]["scale"];
    return {s.size() > 0 ? s[0].get<float>() : 1.0f, s.size() > 1 ? s[1].get<float>() : 1.0f};
}

// Calls `visit` with every object below the root and its world position (parents' positions added; the
// levels place their pieces directly under the root, unrotated parents).
void Walk(const engine::Json& node, engine::Vec2 origin,
          const std::function<void(const engine::Json&, engine::Vec2)>& visit) {
    if (!node.contains("children")) return;
    for (const auto& child : node["children"]) {
        const engine::Vec2 at = origin + Position(child);
        visit(child, at);
        Walk(child, at, visit);
    }
}

} // namespace

// Both directions are needed: a hint from (0,0) to (1,0) lies wholly on a solution from (0,0) to
// (4,0), yet the solution's end is 3 away from it, so the result is 3.
float Deviation(const Polyline& a, const Polyline& b) {
    float worst = 0;
    for (engine::Vec2 p : a)
        worst = std::max(worst, DistanceTo(p, b));
    for (engine::Vec2 p : b)
        worst = std::max(worst, DistanceTo(p, a));
    return worst;
}

ScreenBands BandsFor(float cameraSize, float bannerFraction) {
    // The game frames every level this way: the camera zoomed out and moved down so that the play area
    // ends where the banner begins.
    const game::progression::PlayFraming framing =
        game::progression::FramePlayArea(cameraSize, bannerFraction);
    // The HUD depth is a share of the screen height, which is twice the orthographic size: at size
    // 8 it takes 16 * 302 / 1920, about 2.52 units off the top.
    return {framing.playBottom, framing.top - 2 * framing.orthographicSize * kHudDepth / kReferenceHeight};
}

engine::Json Fairness(const FairnessInput& in) {
    engine::Json broken = engine::Json::array();
    const auto [bannerTop, hudBottom] = BandsFor(in.halfHeight, in.bannerFraction);

    // Without a document the layout rules are skipped, and the hint list further down is empty.
    if (in.doc) {
        Walk(in.doc->Json(), {}, [&](const engine::Json& object, engine::Vec2 at) {
            const std::set<std::string> types = in.doc->TypesOf(object);
            const std::string name = object.value("name", "?");
            for (const std::string& type : in.deciding)
                if (types.count(type) && at.y < bannerTop) {
                    broken.push_back(
                        Format("%s (%s) decides the level under the banner", name.c_str(), type.c_str()));
                    // One sentence per object is enough, even when several of its types decide the
                    // level.
                    break;
                }
            // The 0.05 lets a dog stand right on the banner's edge: with the edge at -7, a spawn
            // at -6.48 puts the feet at -7.03 and passes, while -6.6 puts them at -7.15 and fails.
            if (types.count("DogSpawn") && at.y - kDogFeet < bannerTop - 0.05f)
                broken.push_back(Format("the dog at %s stands under the banner", name.c_str()));
            if (types.count("Beehive") && at.y + kHiveHalfHeight > hudBottom)
                broken.push_back(Format("hive %s sits under the HUD", name.c_str()));
            if (object.value("tag", "") == "Ground" && object.contains("components"))
                for (const auto& c : object["components"])
                    if (c.value("type", "") == "BoxCollider2D" && c.contains("size")) {
                        // The strip's top edge is its centre plus half the scaled collider height:
                        // centre -8, size 2 and scale 1 give -7. The top must clear the banner by
                        // more than 0.05, so a strip level with the edge counts as hidden.
                        const float top = at.y + 0.5f * c["size"][1].get<float>() * Scale(object).y;
                        if (top <= bannerTop + 0.05f)
                            broken.push_back(Format("ground %s hides under the banner", name.c_str()));
                    }
        });
    }

    // Three stars need this much ink left; the paused solution must leave the slack beyond it.
    const float threshold = in.ink * (static_cast<float>(in.star3) / 100.0f);
    // With 10 ink and star3 at 60, 6 must remain; a paused solution using 3.8 leaves 0.2 of slack,
    // below the 0.25 needed.
    const float slack = in.ink - threshold - in.pausedInk;
    // Slack means little for a losing solution, so the loss is reported in its place, though the
    // number still goes into the result.
    if (!in.pausedWon)
        broken.push_back("the solution loses when the finger pauses before each lift");
    else if (slack < kStarSlack)
        broken.push_back(Format("3 stars keep %.3f ink of slack (needs %.2f)", slack, kStarSlack));

    const std::vector<Polyline> hints = in.doc ? in.doc->HintPaths() : std::vector<Polyline>{};
    // Strokes are compared by index, which needs equal counts and makes their order matter.
    if (hints.size() != in.solution.size()) {
        broken.push_back(Format("the hint shows %d of the solution's %d strokes",
                                static_cast<int>(hints.size()), static_cast<int>(in.solution.size())));
    } else {
        for (std::size_t i = 0; i < hints.size(); ++i)
            if (const float d = Deviation(hints[i], in.solution[i]); d > kHintTolerance)
                broken.push_back(
                    Format("hint stroke %d strays %.2f from the solution's", static_cast<int>(i + 1), d));
    }
    return {{"broken", broken}, {"slack", slack}};
}

} // namespace levels
