/*
 * Polls pointer 0 from Update and turns it into three steps, OnPointerDown, OnPointer and
 * OnPointerUp, which share `currentDrawing`. CheckRaycastHit2D has to return false before
 * OnPointerDown, because that is where the start point gets stored. Ink is counted in two parts:
 * `totalLength` covers released strokes, and the current stroke's own length joins it only in
 * OnPointerUp. Strokes and freezable elements are held as references that can become empty, so
 * loops over them test an entry before using it.
 */
#include "game/drawing/pd2_drawing_manager.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/event_system.h"
#include "game/drawing/drawing_host.h"
#include "game/drawing/pd2_drawing.h"
#include "game/drawing/pd2_freezable_element.h"
#include "game/drawing/pd2_pointer.h"
#include "game/drawing/stroke_sampling.h"
#include "toolkit/sound_pen.h"

#include <algorithm>

namespace JX_PhysicsDraw2D {

namespace {

bool PointerOverInterface() {
    return engine::ui::EventSystem::IsPointerOverUI();
}

// Matches by pointer and removes every match, so an item that is not listed leaves the list
// unchanged.
template <class T> void Unlist(std::vector<engine::Ref<T>>& list, T* item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; }),
        list.end());
}

} // namespace

PD2_DrawingManager* PD2_DrawingManager::Instance() {
    if (!_instance)
        _instance = engine::Ref<PD2_DrawingManager>(engine::FindObjectOfType<PD2_DrawingManager>());
    return _instance.Get();
}

void PD2_DrawingManager::Awake() {
    // The first manager to wake keeps the slot; a later one does not replace it.
    if (!_instance) _instance = engine::Ref<PD2_DrawingManager>(this);
    pointer = GetComponentInChildren<PD2_Pointer>(true);
}

void PD2_DrawingManager::OnDestroy() {
    // Only the stored manager clears the slot, so destroying another one leaves Instance()
    // working.
    if (_instance.Get() == this) _instance.Reset();
}

void PD2_DrawingManager::ResetCounters() {
    totalLength = 0;
    drawLengthCurrent = 0;
    drawnCountCurrent = 0;
    isLengthMax = false;
    isDrawed = false;
    strokeEndedUnderFinger = false;
}

// Strokes already in the scene stay; ToDefault is the call that also removes them.
void PD2_DrawingManager::Setup(int _drawCount, float _drawLengthMax) {
    ResetCounters();
    drawnCountMax = _drawCount;
    maxTotalLength = _drawLengthMax;
}

void PD2_DrawingManager::ToDefault() {
    ResetCounters();
    GetTransform().SetPosition({0, 0, 0});
    RemoveDrawingAll();
}

void PD2_DrawingManager::AddDrawing(PD2_Drawing* drawing) {
    if (!drawing) return;
    for (const auto& listed : drawingList)
        if (listed.Get() == drawing) return;
    drawingList.emplace_back(drawing);
}

void PD2_DrawingManager::RemoveDrawing(PD2_Drawing* drawing) {
    auto found = std::find_if(drawingList.begin(), drawingList.end(),
                              [drawing](const engine::Ref<PD2_Drawing>& r) { return r.Get() == drawing; });
    if (found == drawingList.end()) return;
    // Unlisted before the destroy, so the list no longer holds the stroke when its own teardown
    // runs. A null `drawing` matches an empty entry, which is erased with nothing to destroy.
    drawingList.erase(found);
    if (drawing) engine::Destroy(drawing->GetGameObject());
}

void PD2_DrawingManager::RemoveDrawing(int index) {
    if (index < 0 || index >= static_cast<int>(drawingList.size())) return;
    PD2_Drawing* drawing = drawingList[static_cast<std::size_t>(index)].Get();
    drawingList.erase(drawingList.begin() + index);
    if (drawing) engine::Destroy(drawing->GetGameObject());
}

void PD2_DrawingManager::RemoveDrawingAll() {
    for (auto it = drawingList.rbegin(); it != drawingList.rend(); ++it)
        if (PD2_Drawing* drawing = it->Get()) engine::Destroy(drawing->GetGameObject());
    // Strokes destroyed elsewhere leave empty entries; live ones unlist themselves when disabled.
    drawingList.erase(
        std::remove_if(drawingList.begin(), drawingList.end(), [](const auto& r) { return !r; }),
        drawingList.end());
}

void PD2_DrawingManager::AddFreezable(PD2_FreezableElement* element) {
    for (const auto& listed : freezableElementList)
        if (listed.Get() == element) return;
    freezableElementList.emplace_back(element);
}

void PD2_DrawingManager::RemoveFreezable(PD2_FreezableElement* element) {
    Unlist(freezableElementList, element);
}

void PD2_DrawingManager::SetPointerSolid(bool solid) {
    // With the pen collider disabled in the settings, its trigger flag is left as it is.
    if (!enablePointerCollider) return;
    if (PD2_Pointer* pen = pointer.Get())
        if (engine::physics::CircleCollider2D* collider = pen->CircleCollider())
            collider->SetIsTrigger(!solid);
}

void PD2_DrawingManager::Update() {
    DrawingHost* host = DrawingHost::Current();
    // Returning here also withholds OnUpdate, so its listeners stand still once the last stroke is
    // drawn.
    if (!host || !host->AcceptsStrokes() || isDrawed) return;
    eventManager.TriggerEvent(PD2Event::OnUpdate);
    if (engine::input::GetMouseButtonDown(0)) strokeEndedUnderFinger = false;
    // CheckRaycastHit2D comes last because it overwrites `pointerStart`; the cheaper conditions
    // must already have passed.
    if (engine::input::GetMouseButtonDown(0) && !currentDrawing && !PointerOverInterface() &&
        !CheckRaycastHit2D()) {
        OnPointerDown();
        eventManager.TriggerEvent(PD2Event::OnPointerDown);
    }
    if (engine::input::GetMouseButton(0)) {
        if (currentDrawing) {
            OnPointer();
            eventManager.TriggerEvent(PD2Event::OnPointer);
        } else if (!strokeEndedUnderFinger && !PointerOverInterface() && !CheckRaycastHit2D()) {
            // A press that began over forbidden space starts its stroke once the finger reaches free
            // space; a finger still down after its stroke ended (cut at an obstacle) draws nothing more.
            OnPointerDown();
            eventManager.TriggerEvent(PD2Event::OnPointerDown);
        }
    }
    if (engine::input::GetMouseButtonUp(0)) {
        OnPointerUp();
        // Cleared after OnPointerUp, which sets the flag for a finished stroke; in the other order
        // it would stay set after the finger lifts.
        strokeEndedUnderFinger = false;
    }
    if (currentDrawing)
        if (DrawingHost* h = DrawingHost::Current()) h->UpdateDraw(drawLengthCurrent, maxTotalLength);
}

bool PD2_DrawingManager::CheckRaycastHit2D() {
    engine::Vec3 world;
    // Without a camera there is no way to place a stroke; refuse the press.
    if (!PD2_Pointer::PointerWorldPoint(world)) return true;
    // A zero direction makes the ray a test of the single point under the pointer.
    if (engine::physics::Physics2D::Raycast({world.x, world.y}, {0, 0}, 100, notDrawingLayers)) return true;
    // The depth comes from the manager, not the camera, so strokes start on the manager's plane.
    pointerStart = {world.x, world.y, GetTransform().Position().z};
    return false;
}

void PD2_DrawingManager::OnPointerDown() {
    if (maxTotalLength != 0 && totalLength >= maxTotalLength) return;
    PD2_Pointer* pen = pointer.Get();
    // The pen jumps to the finger before it turns solid.
    if (pen) pen->BringPointerToTouchPoint();
    SetPointerSolid(true);
    if (freezeWhileDrawing)
        for (const auto& element : std::vector(freezableElementList))
            if (element) element->Freeze();
    currentDrawing = engine::Ref<PD2_Drawing>(PD2_Drawing::StartDrawing(pointerStart));
    if (PD2_Drawing* drawing = currentDrawing.Get(); drawing && pen) {
        float w = drawing->LineWidthAtEnd();
        // The scale is the line width plus 0.1: a width of 0.3 gives 0.4.
        pen->GetTransform().SetLocalScale({w + 0.1f, w + 0.1f, 1});
    }
    // The first segment is measured from the press point, not from where the previous stroke
    // ended.
    lastPointerPosition = pointerStart;
    toolkit::SoundPen::OnStrokeStart();
}

bool PD2_DrawingManager::CutAtLimit(PD2_Drawing& drawing, engine::Vec3 p, float limit, float otherInk) {
    // A stroke with no point yet starts its search from its own origin.
    engine::Vec3 last = drawing.PointsCount() > 0 ? drawing.LastPoint() : engine::Vec3{};
    // Stored points are relative to the stroke's start, so the target is converted to match and
    // the cut point is converted back for AddPoint.
    engine::Vec3 target = p - drawing.StartPosition();
    auto cut = FindLimitPoint(last, target, drawing.Length(), otherInk, limit);
    if (!cut) return false;
    drawing.AddPoint(*cut + drawing.StartPosition());
    // Stays set until ResetCounters, and OnPointer ignores moves while it is set.
    isLengthMax = true;
    return true;
}

void PD2_DrawingManager::OnPointer() {
    PD2_Drawing* drawing = currentDrawing.Get();
    PD2_Pointer* pen = pointer.Get();
    if (isLengthMax || !drawing || !pen) return;
    engine::Vec3 p = pen->Position();
    float seg = (p - lastPointerPosition).Magnitude();
    if (seg < minPointsDistance) return;
    float lenNew = drawing->Length() + seg;
    float sum = lenNew + totalLength;
    // With a limit of 10, 6 already used, a stroke of 3 and a move of 2, `sum` is 11 and the
    // reported value is held at 10. Without a limit it is always 0.
    drawLengthCurrent = std::clamp(sum, 0.0f, std::max(maxTotalLength, 0.0f));
    if (maxTotalLength > 0 && sum >= maxTotalLength && CutAtLimit(*drawing, p, maxTotalLength, totalLength))
        return;
    if (drawing->maxLength > 0 && lenNew >= drawing->maxLength &&
        CutAtLimit(*drawing, p, drawing->maxLength, 0))
        return;
    drawing->AddPoint(p);
    toolkit::SoundPen::OnInk(seg);
    lastPointerPosition = pen->Position();
    // Read again from the reference because AddPoint may have ended the stroke at an obstacle.
    if (PD2_Drawing* still = currentDrawing.Get(); still && still->PointsCount() >= 3)
        if (DrawingHost* host = DrawingHost::Current()) host->DrawStarted();
}

void PD2_DrawingManager::OnPointerUp() {
    if (PD2_Drawing* drawing = currentDrawing.Get()) {
        DrawingHost* host = DrawingHost::Current();
        if (drawing->PointsCount() < 3) {
            engine::Destroy(drawing->GetGameObject());
        } else {
            // Finished while the finger may still be down: the finger must lift before the next stroke.
            strokeEndedUnderFinger = true;
            // Raised before FinishDrawing, so listeners still see the stroke unfinished and
            // current.
            eventManager.TriggerEvent(PD2Event::OnPointerUp);
            drawing->FinishDrawing();
            drawnCountCurrent += 1;
            if (host) {
                host->ShowTutorial(drawnCountCurrent);
                // With two strokes allowed, the host is told 1 after the first and 0 after the
                // second, which then starts play.
                host->SetDrawCount(drawnCountMax - drawnCountCurrent);
            }
            if (drawnCountCurrent >= drawnCountMax) {
                // Set even without a host, so Update stops drawing either way.
                isDrawed = true;
                if (host) host->StartPlay();
            }
        }
        // The first release of a stroke unfreezes elements even when `freezeWhileDrawing` is off.
        if (freezeWhileDrawing || _firstClick)
            for (const auto& element : std::vector(freezableElementList))
                if (element) element->Unfreeze();
        totalLength += drawing->Length();
        currentDrawing.Reset();
    }
    // Runs without a current stroke too, so the pen never stays solid after a release.
    SetPointerSolid(false);
    _firstClick = false;
}

} // namespace JX_PhysicsDraw2D
