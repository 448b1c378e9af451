/*
 * Runs a countdown whose start and finish times are stored in RWPlayerPrefs under the timer's key,
 * and compares the finish time with the clock on each Sheduler update. Start writes both times,
 * while Init picks up a countdown that is already stored. When the time has passed, CheckTime runs
 * the callback first and removes the stored times afterwards.
 */
#include "toolkit/timer.h"

#include "toolkit/rw_player_prefs.h"
#include "toolkit/sheduler.h"

namespace Core::Timer {

using RW::Tools::RWPlayerPrefs;
using RW::Utilities::DateTime;
using RW::Utilities::TimeSpan;

Timer::Timer(std::string timeKey) : key(std::move(timeKey)) {}

// The stored times stay, so another Timer with the same key can resume through Init. Clearing
// alive tells a CheckTime still on the stack that its object is gone.
Timer::~Timer() {
    Unsubscribe();
    lifetime_->alive = false;
}

void Timer::Subscribe() {
    // Start on a running timer replaces the times and the callback; this guard keeps CheckTime
    // from being subscribed twice.
    if (subscribed_) return;
    Sheduler::OnUpdate.Subscribe(Action(this, &Timer::CheckTime));
    subscribed_ = true;
}

void Timer::Unsubscribe() {
    if (!subscribed_) return;
    Sheduler::OnUpdate.Unsubscribe(Action(this, &Timer::CheckTime));
    subscribed_ = false;
}

void Timer::Start(double duration, std::function<void()> callback) {
    SetStartTime();
    SetFinishTime(duration);
    timeOvercallback = std::move(callback);
    Subscribe();
}

void Timer::Init(std::function<void()> callback) {
    if (!IsHasKey()) return;
    timeOvercallback = std::move(callback);
    Subscribe();
}

void Timer::Stop() {
    Unsubscribe();
    RWPlayerPrefs::DeleteKey(key + std::string(STARTTIME));
    RWPlayerPrefs::DeleteKey(key + std::string(FINISHTIME));
}

bool Timer::IsHasKey() const {
    return RWPlayerPrefs::HasKey(key + std::string(STARTTIME)) &&
           RWPlayerPrefs::HasKey(key + std::string(FINISHTIME));
}

DateTime Timer::GetStartTime() const {
    return RWPlayerPrefs::GetDateTime(key + std::string(STARTTIME), DateTime::Now());
}

DateTime Timer::GetFinishTime() const {
    return RWPlayerPrefs::GetDateTime(key + std::string(FINISHTIME), DateTime::Now());
}

TimeSpan Timer::GetTimeLeft() const {
    return GetFinishTime() - DateTime::Now();
}

bool Timer::IsTimeOver() const {
    return GetTimeLeft().TotalSeconds() < 0;
}

void Timer::SetStartTime() {
    RWPlayerPrefs::SetDateTime(key + std::string(STARTTIME), DateTime::Now());
}

void Timer::SetFinishTime(double duration) {
    RWPlayerPrefs::SetDateTime(key + std::string(FINISHTIME),
                               DateTime::Now() + TimeSpan::FromSeconds(duration));
}

void Timer::CheckTime() {
    if (GetTimeLeft().TotalSeconds() >= 0) return;
    // The callback may destroy this timer (its owner going away) or begin the next countdown under the
    // same key; the finished countdown ends for good, a new one is left running.
    std::string startKey = key + std::string(STARTTIME), finishKey = key + std::string(FINISHTIME);
    // Taken before the callback, so a restart shows up as a different stored text.
    std::string finishBefore = RWPlayerPrefs::GetString(finishKey);
    // This shared copy keeps the alive flag readable after the timer is destroyed.
    std::shared_ptr<engine::Lifetime> lifetime = lifetime_;
    // Runs from a copy because the callback may call Start, which assigns timeOvercallback, or
    // destroy the timer that owns it.
    std::function<void()> callback = timeOvercallback;
    if (callback) callback();
    if (RWPlayerPrefs::GetString(finishKey) != finishBefore) return; // restarted from the callback
    if (lifetime->alive) {
        Stop();
    } else {
        // No member may be used here, hence the keys built beforehand; the destructor has already
        // unsubscribed.
        RWPlayerPrefs::DeleteKey(startKey);
        RWPlayerPrefs::DeleteKey(finishKey);
    }
}
} // namespace Core::Timer
