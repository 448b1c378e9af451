#pragma once
// EventSystem: routes the pointer to the interface. One per scene.
//
// Raycasts go from the top-most canvas down, and inside a canvas from the last-drawn graphic back; only
// active, enabled graphics with raycastTarget set (and no CanvasGroup blocking them) are hit. The top hit
// takes the event: the first PointerHandler on it or above it that wants it receives it, and nothing
// below the hit ever does — a panel's backdrop swallows clicks meant for the world behind it.
//
// A click is a release over the same handler the press began on, without a drag in between. Scripted
// runs click by object path ("Canvas/Panel/Button") through ClickPath.
//
// A sample with no button activity at the position of the last one changes nothing but whether the
// pointer is over the interface, so it walks no canvas: that answer is worked out when it is asked for.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/detail/events.h"

#include <string_view>
#include <vector>

namespace engine::ui {

class Graphic;

/// One raycast hit.
struct RaycastHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
};

/// The pointer's router.
class EventSystem : public Component {
public:
    float dragThreshold = 10; // screen pixels before a press becomes a drag

    /// The active event system, or nullptr.
    static EventSystem* Current();
    /// True when the pointer (its last known position) is over a raycast target of the interface.
    static bool IsPointerOverUI();

    /// Every raycast target under a screen point, top-most first.
    std::vector<RaycastHit> RaycastAll(Vec2 screen) const;
    /// Feeds one pointer sample: position (screen pixels) and whether it went down, is held, went up.
    void Pointer(Vec2 screen, bool down, bool held, bool up);
    /// True when the last pointer position is over a raycast target.
    bool PointerOverUI() const;
    /// Clicks the object at a path of names from a root ("Canvas/Panel/Button"); false (with a
    /// warning) when there is no such active object or nothing on it takes clicks.
    bool ClickPath(std::string_view path);
    /// Clicks an object as a press and release on it would.
    bool ClickObject(GameObject& object);

    void Update() override;

private:
    PointerHandler* HandlerAbove(GameObject* object, bool drags, GameObject** owner) const;

    Ref<GameObject> pressed_, dragged_;
    PointerEvent event_;
    mutable bool overUI_ = false;
    mutable bool overUIStale_ = false; // a still sample skipped the hit test
    bool dragging_ = false;
    bool wasHeld_ = false;
};

} // namespace engine::ui
