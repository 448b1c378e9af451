#pragma once
// What the drawing manager and its strokes need from the level being played. The level session, which
// sits above drawing, installs itself as the host while it is open and uninstalls itself when it closes;
// tests install a small fake the same way. With no host installed no stroke is accepted.

#include "engine/core/math.h"
#include "toolkit/installable.h"

namespace JX_PhysicsDraw2D {

/// The level that strokes are drawn for.
class DrawingHost : public toolkit::Installable<DrawingHost> {
public:
    /// True while the level accepts strokes (the set-up state).
    virtual bool AcceptsStrokes() const = 0;
    /// The current stroke reached 3 points (the host acts on the first call of an attempt).
    virtual void DrawStarted() = 0;
    /// Ink used so far out of the allowance, every frame while a stroke is drawn.
    virtual void UpdateDraw(float drawLengthCurrent, float drawLengthMax) = 0;
    /// Strokes left after a finished stroke.
    virtual void SetDrawCount(int count) = 0;
    /// The last allowed stroke is finished: play begins.
    virtual void StartPlay() = 0;
    /// Shows the tutorial step for the number of strokes drawn.
    virtual void ShowTutorial(int index) = 0;
    /// A finished stroke touched something at this world point.
    virtual void UpdatePointLine(engine::Vec2 point) = 0;

protected:
    ~DrawingHost() = default;
};

} // namespace JX_PhysicsDraw2D
