#pragma once
// CoolDown: shows the time left of a persisted countdown in a text, once per frame. Its timer's base key
// is `keyCoolDown` followed by the name of `key` ("CoolDownFREE_SPIN"), so a countdown begun in one run
// resumes in the next with Init.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "toolkit/rw_utils.h"
#include "toolkit/text_target.h"
#include "toolkit/timer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Core::Timer {

enum class COOL_DOWN_KEY { NONE = 0, COIN_PACK_REWARD = 1, FREE_SPIN = 2 };

/// The enumeration name of a key ("FREE_SPIN").
std::string_view ToString(COOL_DOWN_KEY key);

class CoolDown : public engine::Component {
public:
    engine::Ref<RW::Tools::ITextTarget> txtTime;
    COOL_DOWN_KEY key = COOL_DOWN_KEY::NONE;
    std::unique_ptr<Timer> timer;
    float duration = 0;
    std::function<void()> onCompleted;
    std::string keyCoolDown = "CoolDown";

    /// Starts a countdown of `duration` in unit `timeType` for `key`.
    void StartCoolDown(COOL_DOWN_KEY key, float duration, RW::Utilities::TimeType timeType,
                       std::function<void()> onCompleted);
    /// Resumes the stored countdown of `key`, if any.
    void Init(COOL_DOWN_KEY key, std::function<void()> onCompleted);
    /// True when a countdown of the current key is stored.
    bool IsHasKey();
    /// The timer's base key for the current key.
    std::string TimerKey() const;

    void Update() override;

    static void DescribeFields(engine::FieldList<CoolDown>& f) {
        f("txtTime", &CoolDown::txtTime)("key", &CoolDown::key)("duration", &CoolDown::duration)(
            "keyCoolDown", &CoolDown::keyCoolDown);
    }
};

} // namespace Core::Timer
