#include "game/gameplay/win_prompts.h"

namespace game::gameplay {

namespace {

WinPrompts::Rules& Installed() {
    // Built on first use, so Install works even when it is called during static initialisation.
    static WinPrompts::Rules rules;
    return rules;
}

WinPrompts::Schedule ScheduleOf(const WinPrompts::Rule& rule) {
    return rule.schedule ? rule.schedule() : WinPrompts::Schedule{};
}

bool Due(const WinPrompts::Rule& rule, int level, WinPrompts::Schedule schedule) {
    // Asking counts the win, so this must be called no more than once per prompt for each win.
    return rule.checkShow && rule.checkShow(level, schedule);
}

} // namespace

void WinPrompts::Install(Rules rules) {
    Installed() = std::move(rules);
}

WinPrompts::Schedule WinPrompts::RateSchedule() {
    return ScheduleOf(Installed().rate);
}

WinPrompts::Schedule WinPrompts::PushSchedule() {
    return ScheduleOf(Installed().push);
}

bool WinPrompts::RateDue(int level, Schedule schedule) {
    return Due(Installed().rate, level, schedule);
}

bool WinPrompts::PushDue(int level, Schedule schedule) {
    return Due(Installed().push, level, schedule);
}

void WinPrompts::PushWaitsForRate() {
    if (Installed().pushWaitsForRate) Installed().pushWaitsForRate();
}

void WinPrompts::PushOpening() {
    if (Installed().pushOpening) Installed().pushOpening();
}

} // namespace game::gameplay
