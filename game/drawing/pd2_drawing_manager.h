#pragma once
// PD2_DrawingManager: turns pointer 0 into strokes while the level is in its set-up state.
//
// Each frame (only while the host accepts strokes and strokes are left) it raises OnUpdate, starts a
// stroke on a press over free space (not over the interface, not over a `notDrawingLayers` collider,
// not once the ink is used up), feeds the stroke the pen's position as the finger moves (points at least
// `minPointsDistance` apart), cuts the stroke exactly where the total ink allowance or the stroke's own
// limit runs out, and finishes it when the finger lifts. A stroke that ends while the finger stays down
// (cut at an obstacle) is that press's only stroke: the next one waits for the next press. A stroke of
// fewer than 3 points is dropped, but its length still counts as ink used. The last allowed stroke starts
// play.
//
// The pen (PD2_Pointer, a child object) is pulled towards the finger by a target joint and is solid
// while a stroke is drawn, so ink cannot pass through solid scenery. Registered freezable elements hold
// still while a stroke is drawn.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/drawing/pd2_drawing.h"
#include "game/drawing/pd2_event_manager.h"

#include <cstdint>
#include <vector>

namespace JX_PhysicsDraw2D {

class PD2_Drawing;
class PD2_Pointer;
class PD2_FreezableElement;

/// The one drawing manager of the play scene.
class PD2_DrawingManager : public engine::Component {
public:
    // Settings.
    float minPointsDistance = 0.01f;
    bool freezeWhileDrawing = true;
    bool enablePointerCollider = true;
    engine::Ref<PD2_Drawing> drawingTemplate;
    engine::Ref<engine::GameObject> drawingContainer;
    std::uint32_t noStopDrawingLayers = 0;
    std::uint32_t notDrawingLayers = 0;
    int drawnCountMax = 1;
    float maxTotalLength = 0;

    /// The manager (found in the scene when none is stored), or nullptr.
    static PD2_DrawingManager* Instance();

    /// Arms a level: `_drawCount` strokes and `_drawLengthMax` ink (0 = unlimited); counters cleared.
    void Setup(int _drawCount, float _drawLengthMax);
    /// Clears counters and flags, moves the manager to the origin and destroys every stroke.
    void ToDefault();
    /// True once every allowed stroke was drawn.
    bool IsDrawed() const { return isDrawed; }
    /// Lists a stroke (once).
    void AddDrawing(PD2_Drawing* drawing);
    /// Unlists a listed stroke and destroys its object.
    void RemoveDrawing(PD2_Drawing* drawing);
    /// Unlists the stroke at `index` and destroys its object.
    void RemoveDrawing(int index);
    /// Destroys every listed stroke (each unlists itself when disabled).
    void RemoveDrawingAll();

    /// Starts a stroke at `pointerStart`.
    void OnPointerDown();
    /// Feeds the current stroke the pen's position.
    void OnPointer();
    /// Ends the current stroke (finished with 3 points or more, otherwise dropped).
    void OnPointerUp();
    /// True when the pointer is over a `notDrawingLayers` collider; otherwise stores `pointerStart`.
    bool CheckRaycastHit2D();

    /// The event table (pen, stroke lifetimes).
    PD2_EventManager& EventManager() { return eventManager; }
    /// The pen, or nullptr.
    PD2_Pointer* Pointer() const { return pointer.Get(); }
    /// The live strokes, oldest first.
    const std::vector<engine::Ref<PD2_Drawing>>& DrawingList() const { return drawingList; }
    /// The stroke being drawn, or nullptr.
    PD2_Drawing* CurrentDrawing() const { return currentDrawing.Get(); }
    /// Ink of the strokes released so far.
    float TotalLength() const { return totalLength; }
    /// Ink used including the current stroke, within [0, maxTotalLength].
    float DrawLengthCurrent() const { return drawLengthCurrent; }
    /// Strokes finished in this level.
    int DrawnCountCurrent() const { return drawnCountCurrent; }
    /// True once an ink limit stopped a stroke.
    bool IsLengthMax() const { return isLengthMax; }

    // Freezable elements register here while enabled.
    void AddFreezable(PD2_FreezableElement* element);
    void RemoveFreezable(PD2_FreezableElement* element);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<PD2_DrawingManager>& f) {
        f("minPointsDistance", &PD2_DrawingManager::minPointsDistance)(
            "freezeWhileDrawing", &PD2_DrawingManager::freezeWhileDrawing)(
            "enablePointerCollider", &PD2_DrawingManager::enablePointerCollider)(
            "drawingTemplate", &PD2_DrawingManager::drawingTemplate)("drawingContainer",
                                                                     &PD2_DrawingManager::drawingContainer)(
            "noStopDrawingLayers", &PD2_DrawingManager::noStopDrawingLayers)(
            "notDrawingLayers", &PD2_DrawingManager::notDrawingLayers)(
            "drawnCountMax", &PD2_DrawingManager::drawnCountMax)("maxTotalLength",
                                                                 &PD2_DrawingManager::maxTotalLength);
    }

private:
    void ResetCounters();
    void SetPointerSolid(bool solid);
    /// Adds the cut point and stops the stroke when a limit is reached by the move to `p`.
    bool CutAtLimit(PD2_Drawing& drawing, engine::Vec3 p, float limit, float otherInk);

    static inline engine::Ref<PD2_DrawingManager> _instance;
    PD2_EventManager eventManager;
    engine::Ref<PD2_Pointer> pointer;
    std::vector<engine::Ref<PD2_Drawing>> drawingList;
    std::vector<engine::Ref<PD2_FreezableElement>> freezableElementList;
    engine::Ref<PD2_Drawing> currentDrawing;
    float totalLength = 0;
    engine::Vec3 lastPointerPosition;
    bool _firstClick = true;
    bool strokeEndedUnderFinger = false; // a stroke finished since the finger last went down
    float drawLengthCurrent = 0;
    int drawnCountCurrent = 0;
    bool isLengthMax = false;
    bool isDrawed = false;
    engine::Vec3 pointerStart;
};

} // namespace JX_PhysicsDraw2D
