/*
 * Turns mouse samples into handler calls and offers the same clicks to scripts. Each frame Update
 * reads button 0 and the mouse position and passes them to Pointer, which raycasts the canvases
 * and climbs from the top hit to a component that wants the event. The press and drag targets are
 * kept as objects between samples, and their handlers are looked up again for each event.
 * ClickPath and ClickObject skip the raycast and leave that press state alone.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace engine::ui {

namespace {

// The component as a graphic, or nullptr. Whether a component type is a graphic is remembered per type:
// a dynamic cast of every component of every canvas at each pointer event cost more than the rest of
// the raycast.
Graphic* AsGraphic(Component* component) {
    static std::unordered_map<const std::type_info*, bool> graphicTypes;
    // The key is the component's exact dynamic type, so one cast answers for every later component
    // of that type, and the static_cast below is valid.
    auto [known, added] = graphicTypes.try_emplace(&typeid(*component), false);
    if (added) known->second = dynamic_cast<Graphic*>(component) != nullptr;
    return known->second ? static_cast<Graphic*>(component) : nullptr;
}

// Graphics of a canvas in draw order (parents before children, siblings in order).
void CollectTargets(GameObject& object, std::vector<Graphic*>& out) {
    // Returning here prunes the whole subtree, since children of an inactive object are inactive
    // too.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components())
        if (Graphic* g = AsGraphic(c.get()); g && g->IsActiveAndEnabled() && g->raycastTarget)
            out.push_back(g);
    for (Transform* child : object.GetTransform().Children())
        CollectTargets(*child->GetGameObject(), out);
}

} // namespace

EventSystem* EventSystem::Current() {
    return World::Exists() ? FindObjectOfType<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverUI() {
    EventSystem* current = Current();
    return current && current->PointerOverUI();
}

// Both loops run in reverse of draw order, so the first hit is the one drawn last. Layout is
// updated before the point is tested, so rectangles reflect changes made since the last draw.
std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<RaycastHit> hits;
    std::vector<Canvas*> canvases = Canvas::AllBottomFirst();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        canvas->UpdateLayout();
        Vec2 point = canvas->ScreenToCanvasWorld(screen);
        std::vector<Graphic*> targets;
        CollectTargets(*canvas->GetGameObject(), targets);
        for (auto g = targets.rbegin(); g != targets.rend(); ++g) {
            RectTransform* rect = (*g)->Rect();
            if (!rect || !rect->ContainsWorldPoint(point)) continue;
            if (!GroupAllows(*(*g)->GetGameObject(), false)) continue;
            if (!InsideMasks(*(*g)->GetGameObject(), point)) continue;
            hits.push_back({*g, (*g)->GetGameObject()});
        }
    }
    return hits;
}

// Climbs from the object itself to the root and returns the first enabled handler that accepts the
// kind of event asked for. A button inside a scroll view can therefore take the click while the
// scroll view takes the drag. A null object gives nullptr, and owner is written only on success.
PointerHandler* EventSystem::HandlerAbove(GameObject* object, bool drags, GameObject** owner) const {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject* o = t->GetGameObject();
        for (const auto& c : o->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h || !c->IsActiveAndEnabled()) continue;
            if (drags ? h->HandlesDrags() : h->HandlesClicks()) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    return nullptr;
}

bool EventSystem::PointerOverUI() const {
    if (overUIStale_) {
        overUIStale_ = false;
        overUI_ = !RaycastAll(event_.position).empty();
    }
    return overUI_;
}

void EventSystem::Pointer(Vec2 screen, bool down, bool held, bool up) {
    if (!down && !held && !up && screen == event_.position) {
        // Nothing to deliver: no press, release or drag, and no motion for a drag to report.
        event_.delta = {};
        // The interface may have moved under a still pointer, so the old answer is dropped and
        // PointerOverUI repeats the raycast at most once until the next sample.
        overUIStale_ = true;
        return;
    }
    std::vector<RaycastHit> hits = RaycastAll(screen);
    overUI_ = !hits.empty();
    overUIStale_ = false;
    GameObject* top = hits.empty() ? nullptr : hits.front().object;
    // The delta must be taken before position is overwritten with the new sample.
    event_.delta = screen - event_.position;
    event_.position = screen;

    if (down) {
        event_.pressPosition = screen;
        // Motion that led up to the press is not part of it, so the first delta is zero.
        event_.delta = {};
        dragging_ = false;
        GameObject* owner = nullptr;
        PointerHandler* h = HandlerAbove(top, false, &owner);
        pressed_ = owner;
        if (h) h->OnPointerDown(event_);
        GameObject* dragOwner = nullptr;
        HandlerAbove(top, true, &dragOwner);
        dragged_ = dragOwner;
    }
    // Distance is measured from the press point, so slow movement adds up: with a threshold of 10,
    // a press at (100, 100) becomes a drag at (106, 108). Testing up as well lets a quick flick
    // whose only movement arrives with the release count as a drag, not a click.
    if ((held || up) && !dragging_ && dragged_ &&
        (screen - event_.pressPosition).Magnitude() >= dragThreshold) {
        dragging_ = true;
        if (PointerHandler* h = HandlerAbove(dragged_.Get(), true, nullptr)) h->OnBeginDrag(event_);
        // A drag is not a click: the pressed element lets go.
        if (PointerHandler* p = HandlerAbove(pressed_.Get(), false, nullptr)) p->OnPointerUp(event_);
        // With no pressed object the release below finds no handler, so OnPointerUp is not sent
        // twice and no click follows.
        pressed_ = nullptr;
    }
    if (dragging_ && dragged_ && event_.delta != Vec2{})
        if (PointerHandler* h = HandlerAbove(dragged_.Get(), true, nullptr)) h->OnDrag(event_);
    if (up) {
        GameObject* pressed = pressed_.Get();
        if (PointerHandler* p = HandlerAbove(pressed, false, nullptr)) {
            p->OnPointerUp(event_);
            GameObject* releasedOwner = nullptr;
            HandlerAbove(top, false, &releasedOwner);
            // Owners are compared, not hit graphics, so pressing a button's label and releasing on
            // its background still clicks.
            if (releasedOwner && releasedOwner == pressed) p->OnPointerClick(event_);
        }
        if (dragging_ && dragged_)
            if (PointerHandler* h = HandlerAbove(dragged_.Get(), true, nullptr)) h->OnEndDrag(event_);
        pressed_ = nullptr;
        dragged_ = nullptr;
        dragging_ = false;
    }
}

void EventSystem::Update() {
    bool down = input::GetMouseButtonDown(0), held = input::GetMouseButton(0),
         up = input::GetMouseButtonUp(0);
    Vec3 p = input::MousePosition();
    Pointer({p.x, p.y}, down, held, up);
}

// Nothing checks whether the object is covered, masked or on screen; it only has to be active with
// a click handler on or above it.
bool EventSystem::ClickObject(GameObject& object) {
    GameObject* owner = nullptr;
    PointerHandler* h = object.ActiveInHierarchy() ? HandlerAbove(&object, false, &owner) : nullptr;
    if (!h) return false;
    if (auto* s = dynamic_cast<Selectable*>(h); s && !s->IsInteractable()) return false;
    Vec3 p = object.GetTransform().Position();
    PointerEvent e{{p.x, p.y}, {}, {p.x, p.y}};
    h->OnPointerDown(e);
    h->OnPointerUp(e);
    h->OnPointerClick(e);
    return true;
}

namespace {

// Like Transform::Find, but a name matches only active children: lists keep hidden copies of a row under
// the same name as the row on screen, and a click means the one the player sees.
Transform* FindActive(Transform& root, std::string_view path) {
    Transform* current = &root;
    while (current && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // Without the npos case, npos + 1 would wrap to 0 and the last name would be searched for
        // again one level down.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        Transform* next = nullptr;
        for (Transform* child : current->Children())
            if (child->GetGameObject()->ActiveInHierarchy() && child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        current = next;
    }
    return current;
}

} // namespace

bool EventSystem::ClickPath(std::string_view path) {
    std::string_view rootName = path.substr(0, path.find('/'));
    // "Canvas/Panel/Button" splits into "Canvas" and "Panel/Button". For a bare "Canvas" the size
    // test avoids substr(7) on six characters, which would throw.
    std::string_view rest =
        rootName.size() < path.size() ? path.substr(rootName.size() + 1) : std::string_view{};
    for (GameObject* object : World::Current().AllObjects()) {
        if (object->GetTransform().Parent() || object->Name() != rootName || !object->ActiveInHierarchy())
            continue;
        Transform* target = rest.empty() ? &object->GetTransform() : FindActive(object->GetTransform(), rest);
        // Several roots may share a name, so a root without the path passes the search on to the
        // next. The first target found settles the result, even when it refuses the click.
        if (!target || !target->GetGameObject()->ActiveInHierarchy()) continue;
        if (ClickObject(*target->GetGameObject())) return true;
        Log::Warning("Scripted click on ", path, ": nothing there takes clicks now");
        return false;
    }
    Log::Warning("Scripted click on ", path, ": no active object at that path");
    return false;
}

} // namespace engine::ui
