#pragma once
// A countdown that survives restarts: its start and finish times live in the store under
// key + "_start_time" and key + "_finish_time" (local time). While running it checks itself every frame
// through the scheduler and fires on the first frame after the finish time, also when that time passed
// while the app was closed (after Init in the next run).

#include "engine/core/object.h"
#include "toolkit/date_time.h"
#include "toolkit/delegate.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Core::Timer {

class Timer {
public:
    static constexpr std::string_view STARTTIME = "_start_time";
    static constexpr std::string_view FINISHTIME = "_finish_time";

    /// A timer whose times are stored under `timeKey` + the two suffixes.
    explicit Timer(std::string timeKey);
    /// Stops the per-frame check (the stored times stay).
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Stores start = now and finish = now + `duration` seconds (not flushed) and checks every frame.
    void Start(double duration, std::function<void()> callback);
    /// Resumes a countdown begun in an earlier run (both times stored); otherwise does nothing.
    void Init(std::function<void()> callback);
    /// Stops checking and deletes both stored times (each deletion flushes).
    void Stop();
    /// True when both times are stored.
    bool IsHasKey() const;
    /// The stored start time, or now when missing.
    RW::Utilities::DateTime GetStartTime() const;
    /// The stored finish time, or now when missing.
    RW::Utilities::DateTime GetFinishTime() const;
    /// Finish − now; negative once over.
    RW::Utilities::TimeSpan GetTimeLeft() const;
    /// True once the time left is below zero seconds.
    bool IsTimeOver() const;
    /// Stores now as the start time.
    void SetStartTime();
    /// Stores now + `duration` seconds as the finish time.
    void SetFinishTime(double duration);

    /// Lets the scheduler skip this timer's check once it is destroyed.
    const std::shared_ptr<engine::Lifetime>& GetLifetime() const { return lifetime_; }

    std::string key;
    std::function<void()> timeOvercallback;

private:
    void Subscribe();
    void Unsubscribe();
    void CheckTime();

    std::shared_ptr<engine::Lifetime> lifetime_ = std::make_shared<engine::Lifetime>();
    bool subscribed_ = false;
};

} // namespace Core::Timer
