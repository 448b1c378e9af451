#pragma once
// AutoHide: shows an object for a while (a toast, a burst's leftovers) and then switches it off.
//
//   autoHide->Show(1.5f, [] { ... });   // on now, off after 1.5 game seconds, then the action

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <functional>

namespace toolkit {

/// Switches its object off after a time.
class AutoHide : public engine::Component {
public:
    float timeToLive = 2;
    bool isRun = false;
    float timeCurrent = 0;

    /// Activates the object and counts `time` game seconds (the authored time when `time` ≤ 0).
    void Show(float time = 0, std::function<void()> onCompleted = {});

    void Update() override;

    static void DescribeFields(engine::FieldList<AutoHide>& f) { f("timeToLive", &AutoHide::timeToLive); }

private:
    std::function<void()> onCompleted;
};

} // namespace toolkit
