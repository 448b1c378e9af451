#pragma once
// What the drawing manager needs from the level being played. The gameplay controller is the host;
// keeping it behind this interface lets drawing sit below gameplay and lets tests drive the manager
// with a small fake.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace JX_PhysicsDraw2D {

/// The level that strokes are drawn for.
class DrawingHost {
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

    /// The live host, or nullptr.
    static DrawingHost* Current() { return current.Get(); }
    /// Installs the host (an empty reference removes it).
    static void SetCurrent(engine::Ref<DrawingHost> host) { current = std::move(host); }

protected:
    ~DrawingHost() = default;

private:
    static inline engine::Ref<DrawingHost> current;
};

} // namespace JX_PhysicsDraw2D
