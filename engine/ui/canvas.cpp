/*
 * Lays out and draws trees of interface objects, sorts the root canvases from bottom to top, and
 * answers alpha and input questions for canvas groups. Drawing a root canvas first refreshes its
 * layout, then walks its objects depth first, handing alpha and clip down in a state copied at
 * each level. Enabled canvases are kept in one shared list of raw pointers, which enabling,
 * disabling and destruction must keep in step. A canvas below another is skipped as a root,
 * because the outer one's walk reaches it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::ui {

namespace {

// Enabled canvases. Raycasts ask for every canvas at each pointer event; scanning every component of
// the world for them cost a fifth of a headless level run.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Vec2 ScreenSize() {
    return {static_cast<float>(render::Screen::Width()), static_cast<float>(render::Screen::Height())};
}

void SetRendererClip(render::Renderer& renderer, const std::optional<Rect>& clip) {
    if (clip)
        renderer.SetClip(clip->Min(), clip->Size());
    else
        renderer.ClearClip();
}

// The state is taken by value, so a group's alpha or a mask's clip reaches this object and its
// descendants but not its siblings. Groups and masks are gathered before anything is drawn, so
// they also affect graphics listed ahead of them on the same object.
void DrawTree(GameObject& object, DrawState state) {
    const RectMask2D* mask = nullptr;
    for (const auto& c : object.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->IsAlive())
            state.alpha *= group->alpha;
        else if (auto* m = dynamic_cast<RectMask2D*>(c.get()); m && m->IsActiveAndEnabled())
            mask = m;
    }
    if (state.alpha <= 0) return;
    std::optional<Rect> outerClip = state.clip;
    if (mask && state.renderer) {
        if (std::optional<Rect> area = mask->ScreenRect()) {
            state.clip = outerClip ? Intersect(*outerClip, *area) : *area;
            // Nothing of a subtree scrolled wholly out of its mask is drawn at all.
            if (state.clip->width <= 0 || state.clip->height <= 0) return;
            SetRendererClip(*state.renderer, state.clip);
        }
    }
    // An object's own graphics go first, so its children are painted over them.
    for (const auto& c : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->IsActiveAndEnabled())
            graphic->DrawGraphic(state);
    for (Transform* child : object.GetTransform().Children()) {
        GameObject* next = child->GetGameObject();
        if (next->ActiveInHierarchy()) DrawTree(*next, state);
    }
    // The renderer's clip is shared, unlike the state, so the outer one must be put back before
    // the next sibling draws. The early returns above leave before the clip is changed.
    if (state.clip != outerClip) SetRendererClip(*state.renderer, outerClip);
}

} // namespace

// Blends the width and height ratios as logarithms, so opposite ratios cancel out. With a
// reference of 800x600, a 3200x600 screen and a match of 0.5, w is 2 and h is 0, which gives 2^1 =
// 2; a plain average would give 2.5.
float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(w + (h - w) * m);
}

float Canvas::ScaleFactor() const {
    if (!IsScreenSpace()) return 1;
    auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(ScreenSize()) : 1;
}

Vec2 Canvas::Size() const {
    if (!IsScreenSpace()) {
        auto* rect = GetComponent<RectTransform>();
        return rect ? rect->sizeDelta : Vec2{};
    }
    // Dividing here cancels the scale that UpdateLayout puts on the root: 1600x1200 pixels at
    // scale 2 become 800x600 units, which again cover the screen.
    return ScreenSize() / ScaleFactor();
}

void Canvas::UpdateLayout() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = GetGameObject()->AddComponent<RectTransform>();
    rect->SetRootArea(Size());
    if (IsScreenSpace()) {
        Transform& t = GetTransform();
        float s = ScaleFactor();
        Vec2 screen = ScreenSize();
        // The root's position is its pivot in pixels: a pivot of (0.5, 0.5) on an 800x600 screen
        // puts it at (400, 300).
        Vec2 pivotAt{screen.x * rect->pivot.x, screen.y * rect->pivot.y};
        if (Vec2(t.Position()) != pivotAt) t.SetPosition({pivotAt.x, pivotAt.y, 0});
        if (t.LocalScale() != Vec3{s, s, 1}) t.SetLocalScale({s, s, 1});
        if (t.LocalRotation() != 0) t.SetLocalRotation(0);
    }
    LayoutTree(*rect);
}

Vec2 Canvas::ScreenToCanvasWorld(Vec2 screen) const {
    // Screen-space roots are laid out in pixels, so the point is already in their world.
    if (IsScreenSpace()) return screen;
    render::Camera* camera = render::Camera::Main();
    if (!camera) return screen;
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

std::vector<Canvas*> Canvas::AllBottomFirst() {
    std::vector<Canvas*> all;
    if (!World::Exists()) return all;
    // The sort below orders them completely (enabling sequences are unique), whatever order they are in.
    for (Canvas* c : EnabledCanvases()) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        Transform* parent = c->GetTransform().Parent();
        // The search starts at the parent, so a canvas doesn't find itself and count as nested.
        if (!parent || !parent->GetGameObject()->GetComponentInParent<Canvas>()) all.push_back(c);
    }
    auto key = [](const Canvas* c) {
        // Overlays come after everything drawn through a camera.
        int overlay = c->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        // Compared left to right: an overlay with order -5 still comes after a camera canvas with
        // order 100.
        return std::make_tuple(overlay, render::SortingLayers::IndexOf(c->sortingLayerName), c->sortingOrder,
                               c->Sequence());
    };
    std::stable_sort(all.begin(), all.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    return all;
}

void Canvas::Draw(render::Renderer& renderer) {
    // A canvas inside another is drawn (and laid out) as part of the outer one.
    Transform* parent = GetTransform().Parent();
    if (parent && parent->GetGameObject()->GetComponentInParent<Canvas>()) return;
    UpdateLayout();
    DrawState state;
    state.renderer = &renderer;
    state.space = IsScreenSpace() ? render::Space::Screen : render::Space::World;
    float worldScale = std::fabs(GetTransform().LossyScale().x);
    // Read after UpdateLayout, which may have changed the scale. In the world, a canvas scaled to
    // 0.01 under a renderer with 100 pixels per unit gets 1.
    state.pixelsPerUnit = IsScreenSpace() ? ScaleFactor() : worldScale * renderer.PixelsPerUnit();
    DrawTree(*GetGameObject(), state);
}

Canvas::~Canvas() {
    std::erase(EnabledCanvases(), this);
}

void Canvas::OnEnable() {
    Enlist();
    auto& canvases = EnabledCanvases();
    // A second entry would make AllBottomFirst return the canvas twice.
    if (std::find(canvases.begin(), canvases.end(), this) == canvases.end()) canvases.push_back(this);
}

void Canvas::OnDisable() {
    Delist();
    std::erase(EnabledCanvases(), this);
}

float GroupAlpha(const GameObject& object) {
    float alpha = 1;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (auto* group = t->GetGameObject()->GetComponent<CanvasGroup>()) alpha *= group->alpha;
    return alpha;
}

bool GroupAllows(const GameObject& object, bool forInteraction) {
    // Walks from the object itself up to the root; a single refusing group is enough, and without
    // groups the answer is true.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (auto* group = t->GetGameObject()->GetComponent<CanvasGroup>())
            if (forInteraction ? !group->interactable : !group->blocksRaycasts) return false;
    return true;
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

} // namespace engine::ui
