/*
 * Turns a level document into a flat list of pictures and builds small UI copies of that list.
 * ReadLevelThumbnail makes the level under an inactive holder, gathers its visible sprites as
 * boxes in world units, adds the dog at each spawn point and sorts everything back to front.
 * LevelThumbnailFor keeps the result by path, so this work is done once per level.
 * ShowLevelThumbnail then scales the boxes into a slot and can be called any number of times on
 * the same thumbnail.
 */
#include "game/progression/level_thumbnail.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/play_area.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace game::progression {
namespace {

// The dog stands on its spawn point's feet line: 0.55 below the point, its ears 1.25 above.
constexpr float kDogHeight = 1.8f;
// The middle of the dog measured from its spawn point: halfway between -0.55 and 1.25 is 0.35, and
// the distance between them is the height of 1.8.
constexpr float kDogRise = 0.35f;
// The outline round a thumbnail, canvas units (its mat is the palette's ink plum).
constexpr float kOutline = 7;

// Takes the size from the document's top-level component list, from the first LevelController
// there; 8 stands in both when there is no such component and when it names no size.
float CameraSize(const engine::Json& document) {
    for (const auto& c : document.value("components", engine::Json::array()))
        if (c.value("type", "") == "LevelController") return c.value("cameraSize", 8.0f);
    return 8.0f;
}

// True when the object and its parents up to (not including) `root` are active.
bool Shown(const engine::GameObject& object, const engine::Transform& root) {
    // Asks each object for its own flag, because the inactive holder above the root makes the
    // whole level inactive in the hierarchy. The root's own flag is not looked at.
    for (const engine::Transform* t = &object.GetTransform(); t && t != &root; t = t->Parent())
        if (!t->GetGameObject()->ActiveSelf()) return false;
    return true;
}

bool IsDogSpawn(const engine::GameObject& object) {
    for (const auto& c : object.Components())
        if (c->TypeName() == "DogSpawn") return true;
    return false;
}

} // namespace

std::unique_ptr<LevelThumbnail> ReadLevelThumbnail(const std::string& path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return nullptr;
    engine::GameObject* holder = engine::GameObject::Create("LevelThumbnailHolder");
    holder->SetActive(false); // nothing of the level wakes
    engine::InstantiateDef def;
    def.parent = &holder->GetTransform();
    engine::GameObject* level = engine::Instantiate(*prefab, def);
    if (!level) {
        // The holder belongs to this function, so the early way out has to destroy it as well.
        engine::DestroyImmediate(holder);
        return nullptr;
    }
    auto thumbnail = std::make_unique<LevelThumbnail>();
    const PlayFraming framing = FramePlayArea(CameraSize(prefab->document));
    thumbnail->viewHalfSize = {HalfWidth(framing), framing.orthographicSize};
    thumbnail->viewCenter = {0, framing.centerY};
    const engine::Transform& root = level->GetTransform();

    struct Drawn {
        int layer, order;
        std::size_t sequence;
        ThumbnailPiece piece;
    };
    std::vector<Drawn> drawn;
    std::vector<const engine::Transform*> spawns;
    // Walks the whole tree with an explicit stack and collects the visible spawn points. It must
    // finish before the sprites are gathered, since underSpawn depends on the complete list.
    std::vector<const engine::Transform*> walk{&root};
    while (!walk.empty()) {
        const engine::Transform* t = walk.back();
        walk.pop_back();
        if (IsDogSpawn(*t->GetGameObject()) && Shown(*t->GetGameObject(), root)) spawns.push_back(t);
        for (int i = 0; i < t->ChildCount(); ++i)
            walk.push_back(t->GetChild(i));
    }
    // Sprites on or below a spawn point are left out, as the dog picture added later takes their
    // place.
    auto underSpawn = [&](const engine::Transform& t) {
        for (const engine::Transform* s : spawns)
            for (const engine::Transform* p = &t; p; p = p->Parent())
                if (p == s) return true;
        return false;
    };
    for (engine::render::SpriteRenderer* sr :
         level->GetComponentsInChildren<engine::render::SpriteRenderer>(true)) {
        if (!sr->sprite || !sr->Enabled() || !Shown(*sr->GetGameObject(), root) ||
            underSpawn(sr->GetTransform()))
            continue;
        const auto corners = sr->WorldCorners();
        // Keeps only the upright box round the four corners, so a turned sprite is stored by its
        // extent: a 1 by 1 square turned by 45 degrees becomes a box about 1.41 wide and high.
        engine::Vec2 lo = corners[0], hi = corners[0];
        for (engine::Vec2 c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        drawn.push_back({engine::render::SortingLayers::IndexOf(sr->sortingLayerName),
                         sr->sortingOrder,
                         drawn.size(),
                         {sr->sprite, sr->color, (lo + hi) * 0.5f, hi - lo}});
    }
    if (auto dog = engine::Resources::Load<engine::render::Sprite>("Sprites/dog"))
        for (const engine::Transform* s : spawns) {
            const engine::Vec2 size = dog->WorldSize();
            // Brings the picture to the dog's height whatever its own size: one 3.6 units tall
            // gets scale 0.5. A picture without height keeps scale 1 instead of dividing by zero.
            const float scale = size.y > 0 ? kDogHeight / size.y : 1.0f;
            const engine::Vec3 at = s->Position();
            // Order 1000 puts the dog in front of lower orders in the Default layer; sprites of a
            // later layer still cover it.
            drawn.push_back({engine::render::SortingLayers::IndexOf("Default"),
                             1000,
                             drawn.size(),
                             {dog, engine::Color::White(), {at.x, at.y + kDogRise}, size * scale}});
        }
    // Must come after the last use of the spawn transforms, which die with the level. The
    // collected pieces hold plain values and shared sprites, so they outlive it.
    engine::DestroyImmediate(holder);
    // The layer decides first and the order within it second; the stable sort leaves equal pieces
    // in the order they were gathered.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (Drawn& d : drawn)
        thumbnail->pieces.push_back(std::move(d.piece));
    return thumbnail;
}

const LevelThumbnail* LevelThumbnailFor(const std::string& path) {
    static std::map<std::string, std::unique_ptr<LevelThumbnail>> kept;
    auto found = kept.find(path);
    // A failed read is kept as null too, so a level that cannot be read is tried only once. The
    // map owns the thumbnails through pointers, so an address handed out stays valid as more are
    // added.
    if (found == kept.end()) found = kept.emplace(path, ReadLevelThumbnail(path)).first;
    return found->second.get();
}

engine::GameObject* ShowLevelThumbnail(const LevelThumbnail& thumbnail, engine::ui::RectTransform& slot,
                                       float fill) {
    const engine::Vec2 slotSize = slot.Size();
    const engine::Vec2 view = thumbnail.viewHalfSize * 2.0f;
    // Canvas units per world unit, taken from the height alone: a slot 200 high with fill 0.8 and
    // a view 17.066 high gives 160 / 17.066, about 9.375. The width follows from the view's shape
    // and is not checked against the slot's.
    const float scale = view.y > 0 ? fill * slotSize.y / view.y : 1.0f;
    engine::GameObject* frame = engine::GameObject::Create("LevelThumbnail", &slot.GetTransform());
    auto* frameRect = frame->AddComponent<engine::ui::RectTransform>();
    frameRect->sizeDelta = view * scale;
    // The house outline round the picture, in the ink colour of every other outline.
    engine::GameObject* outline = engine::GameObject::Create("Outline", &frame->GetTransform());
    auto* outlineRect = outline->AddComponent<engine::ui::RectTransform>();
    // The margin counts twice because it is added on both sides: a picture 160 high gets an
    // outline 174 high.
    outlineRect->sizeDelta = view * scale + engine::Vec2{2 * kOutline, 2 * kOutline};
    auto* ink = outline->AddComponent<engine::ui::Image>();
    ink->sprite = engine::Resources::Load<engine::render::Sprite>("Sprites/UI/thumbnail_frame");
    ink->raycastTarget = false;
    for (const ThumbnailPiece& piece : thumbnail.pieces) {
        // Pieces wholly outside the view are not part of the picture.
        const engine::Vec2 center = piece.center - thumbnail.viewCenter;
        // Compares the piece's nearest edge with the view's edge. With a half width of 4.8, a
        // piece 2 wide centred at 6 starts at 5 and is skipped, while one centred at 5.5 starts at
        // 4.5 and stays.
        if (std::abs(center.x) - 0.5f * piece.size.x > thumbnail.viewHalfSize.x ||
            std::abs(center.y) - 0.5f * piece.size.y > thumbnail.viewHalfSize.y)
            continue;
        // A picture larger than the view (the backdrop) is cut to it, so nothing spills past the outline.
        const engine::Vec2 half = thumbnail.viewHalfSize;
        // Limits the box to the view on each side: with a half width of 4.8, a piece spanning 2 to
        // 6 becomes 2 to 4.8, so its middle moves from 4 to 3.4 and its width from 4 to 2.8.
        const engine::Vec2 lo{std::max(center.x - 0.5f * piece.size.x, -half.x),
                              std::max(center.y - 0.5f * piece.size.y, -half.y)};
        const engine::Vec2 hi{std::min(center.x + 0.5f * piece.size.x, half.x),
                              std::min(center.y + 0.5f * piece.size.y, half.y)};
        engine::GameObject* part = engine::GameObject::Create("Piece", &frame->GetTransform());
        auto* rect = part->AddComponent<engine::ui::RectTransform>();
        rect->anchoredPosition = (lo + hi) * 0.5f * scale;
        rect->sizeDelta = (hi - lo) * scale;
        auto* image = part->AddComponent<engine::ui::Image>();
        image->sprite = piece.sprite;
        image->color = piece.color;
        // Keeps the pieces from catching taps that are meant for the entry's button.
        image->raycastTarget = false;
    }
    return frame;
}

} // namespace game::progression
