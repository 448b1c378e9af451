/*
 * Wraps a persisted Timer in a component that writes the time left to a text target every frame.
 * Starting and resuming both build a new Timer from the current key; the first stores a new
 * countdown, the second picks up a stored one.
 */
#include "toolkit/cool_down.h"

#include "engine/core/log.h"
#include "toolkit/text_format.h"

namespace Core::Timer {

std::string_view ToString(COOL_DOWN_KEY key) {
    switch (key) {
    case COOL_DOWN_KEY::NONE:
        return "NONE";
    case COOL_DOWN_KEY::COIN_PACK_REWARD:
        return "COIN_PACK_REWARD";
    case COOL_DOWN_KEY::FREE_SPIN:
        return "FREE_SPIN";
    }
    // Reached only for a value outside the enumeration, which is then named like NONE.
    return "NONE";
}

std::string CoolDown::TimerKey() const {
    return keyCoolDown + std::string(ToString(key));
}

void CoolDown::StartCoolDown(COOL_DOWN_KEY coolDownKey, float coolDownDuration,
                             RW::Utilities::TimeType timeType, std::function<void()> completed) {
    // The key must be set before TimerKey() is called, because the timer's storage name is built
    // from it.
    key = coolDownKey;
    double seconds =
        RW::Utilities::RWUtils::Convert(coolDownDuration, timeType, RW::Utilities::TimeType::Seconds);
    engine::Log::Info("=====> cool down duration: ", RW::Utilities::FormatNumber(seconds));
    onCompleted = std::move(completed);
    timer = std::make_unique<Timer>(TimerKey());
    timer->Start(seconds, onCompleted);
}

void CoolDown::Init(COOL_DOWN_KEY coolDownKey, std::function<void()> completed) {
    key = coolDownKey;
    onCompleted = std::move(completed);
    timer = std::make_unique<Timer>(TimerKey());
    timer->Init(onCompleted);
}

bool CoolDown::IsHasKey() {
    // Lets the question be asked before any countdown was started or resumed. The timer made here
    // keeps the key of this moment, and Update starts showing its time.
    if (!timer) timer = std::make_unique<Timer>(TimerKey());
    return timer->IsHasKey();
}

void CoolDown::Update() {
    if (!timer) return;
    if (RW::Tools::ITextTarget* text = txtTime.Get())
        text->SetText(RW::Utilities::RWUtils::ToDDHHMMSS(timer->GetTimeLeft()));
}

} // namespace Core::Timer
