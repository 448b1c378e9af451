/*
 * Starts, advances and ends the world's tweens. Start wraps a TweenDef in shared state and appends
 * it to one hidden driver's list; each frame the driver's Update walks that list, and Advance
 * turns elapsed time into rounds and eased progress. Handles keep only weak pointers and go
 * through Live, so calls on an ended tween do nothing. Ending a tween sets its killed flag, and
 * Update drops flagged entries after its walk, which lets callbacks kill or start tweens in the
 * middle of one.
 */
#include "engine/tween/tween.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <vector>

namespace engine::tween {

namespace detail {

struct TweenState {
    TweenDef def;
    std::weak_ptr<Lifetime> ownerLife;
    std::function<void()> onComplete, onStepComplete;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1; // -1 forever
    int roundsDone = 0;
    float delay = 0, delayLeft = 0;
    double position = 0; // seconds into the current round
    std::uint64_t madeInFrame = 0;
    bool realTime = false;
    bool started = false;
    bool paused = false;
    bool killed = false;

    // Yoyo rounds alternate: with 0 rounds done it plays forwards, with 1 backwards, with 2
    // forwards again.
    bool Forward() const { return loopType == LoopType::Restart || roundsDone % 2 == 0; }
    bool OwnerAlive() const {
        auto life = ownerLife.lock();
        return life && life->alive;
    }
};

} // namespace detail

namespace {

using detail::TweenState;

// Rounding of many 1/60 s steps must not leave a round a hair short of its end.
constexpr double kEndSlack = 1e-6;

// The hidden object that advances every tween of the world in the update phase.
class TweenDriver final : public Component {
public:
    std::vector<std::shared_ptr<TweenState>> tweens;

    void Update() override {
        const std::uint64_t frame = Time::FrameCount();
        const float scaled = Time::DeltaTime(), real = Time::UnscaledDeltaTime();
        // Callbacks may add tweens (appended, they wait for the next frame) or kill any of them.
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            // The index and this shared copy both matter: a callback's push_back may reallocate
            // the vector, which would invalidate iterators and references into it.
            std::shared_ptr<TweenState> t = tweens[i];
            if (t->killed || t->paused || t->madeInFrame >= frame) continue;
            if (!t->OwnerAlive()) {
                t->killed = true;
                continue;
            }
            Advance(*t, t->realTime ? real : scaled);
        }
        std::erase_if(tweens, [](const auto& t) { return t->killed; });
    }

    static void Advance(TweenState& t, double dt) {
        // Time left over from the delay goes into the first round: with 0.01 s to wait and a 0.016
        // s step, the round starts 0.006 s in.
        if (t.delayLeft > 0) {
            t.delayLeft -= static_cast<float>(dt);
            if (t.delayLeft > 0) return;
            dt = -t.delayLeft;
            t.delayLeft = 0;
        }
        if (!t.started) {
            t.started = true;
            if (t.def.begin) t.def.begin();
        }
        const double duration = std::max(0.0f, t.def.duration);
        t.position += dt;
        // One long step may end several rounds. An endless 0.5 s yoyo at position 1.2 ends two
        // rounds, keeps 0.2 and, with an even count done, plays forwards at linear progress 0.4.
        while (!t.killed && t.position + kEndSlack >= duration) {
            bool forward = t.Forward();
            t.roundsDone++;
            bool last = t.loops >= 0 && t.roundsDone >= t.loops;
            // A zero-length tween cannot loop: it would never leave this frame.
            if (duration <= 0) last = true;
            if (last) {
                Finish(t, forward);
                return;
            }
            t.position = std::max(0.0, t.position - duration);
            if (t.onStepComplete) t.onStepComplete();
            if (t.loopType == LoopType::Restart && t.def.snap) t.def.snap(false);
        }
        if (t.killed) return;
        float linear = static_cast<float>(t.position / duration);
        if (!t.Forward()) linear = 1 - linear;
        t.def.apply(Evaluate(t.ease, linear));
    }

    static void Finish(TweenState& t, bool forward) {
        // Flagged before the callbacks run, so a Kill or Restart they make through a handle finds
        // no live tween and cannot finish it twice.
        t.killed = true;
        if (t.def.snap) t.def.snap(forward);
        if (t.onStepComplete) t.onStepComplete();
        if (t.onComplete) t.onComplete();
    }
};

Ref<TweenDriver> gDriver;

TweenDriver* Driver(bool create) {
    if (gDriver) return gDriver.Get();
    if (!create || !World::Exists()) return nullptr;
    GameObject* host = GameObject::Create("[Tweens]");
    DontDestroyOnLoad(host);
    gDriver = host->AddComponent<TweenDriver>();
    return gDriver.Get();
}

// A killed tween stays in the driver's list until the end of Update, so a successful lock alone
// does not prove it is live.
std::shared_ptr<TweenState> Live(const std::weak_ptr<TweenState>& weak) {
    auto s = weak.lock();
    return s && !s->killed ? s : nullptr;
}

} // namespace

template <> Color LerpUnclamped<Color>(const Color& a, const Color& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Tween Start(TweenDef def) {
    if (!def.owner || !def.apply) {
        Log::Warning("Tween ignored: it names no owner or no value to move");
        return {};
    }
    TweenDriver* driver = Driver(true);
    if (!driver) {
        Log::Warning("Tween ignored: no world is running");
        return {};
    }
    auto state = std::make_shared<TweenState>();
    if (!def.target) def.target = def.owner;
    state->ownerLife = def.owner->GetLifetime();
    state->def = std::move(def);
    state->madeInFrame = Time::FrameCount();
    driver->tweens.push_back(state);
    return Tween(state);
}

bool Tween::IsActive() const {
    return Live(state_) != nullptr;
}
bool Tween::IsPlaying() const {
    auto s = Live(state_);
    return s && !s->paused;
}
Tween& Tween::SetDelay(float seconds) {
    // delay keeps the full wait for Restart while delayLeft counts down. A call during the wait
    // starts it over; once the tween has started the call is ignored.
    if (auto s = Live(state_); s && !s->started) s->delay = s->delayLeft = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live(state_)) s->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto s = Live(state_)) {
        // Any negative count means forever, and 0 is raised to 1.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (auto s = Live(state_)) s->realTime = realTime;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto s = Live(state_)) s->onComplete = std::move(call);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> call) {
    if (auto s = Live(state_)) s->onStepComplete = std::move(call);
    return *this;
}
void Tween::Kill(bool complete) {
    auto s = Live(state_);
    if (!s) return;
    if (!complete) {
        s->killed = true;
        return;
    }
    // A tween killed during its delay has not read its start value yet, and Finish may need it for
    // the snap.
    if (!s->started && s->def.begin) s->def.begin();
    // A finite yoyo ends where its last round would: 2 rounds finish at the start value, 3 at the
    // end value. An endless one goes to the end value.
    bool forward = s->loopType == LoopType::Restart || s->loops < 0 || s->loops % 2 == 1;
    s->roundsDone = s->loops;
    TweenDriver::Finish(*s, forward);
}
void Tween::Pause() {
    if (auto s = Live(state_)) s->paused = true;
}
void Tween::Play() {
    if (auto s = Live(state_)) s->paused = false;
}
void Tween::Restart() {
    auto s = Live(state_);
    if (!s) return;
    // The start value is known only after begin has run. Clearing started makes begin run again
    // once the delay is over and read the value restored here.
    if (s->started && s->def.snap) s->def.snap(false);
    s->started = false;
    s->roundsDone = 0;
    s->position = 0;
    s->delayLeft = s->delay;
    s->paused = false;
}
float Tween::Elapsed() const {
    auto s = Live(state_);
    return s ? static_cast<float>(s->position) : 0.0f;
}

int Kill(const void* target, bool complete) {
    TweenDriver* driver = Driver(false);
    if (!driver || !target) return 0;
    int count = 0;
    // Completion callbacks may add tweens; walk a copy.
    for (auto& s : std::vector<std::shared_ptr<TweenState>>(driver->tweens))
        if (!s->killed && s->def.target == target) {
            Tween(s).Kill(complete);
            ++count;
        }
    return count;
}

// Only sets flags and leaves the vector's size alone, so a callback can call it during Update's
// walk. No completion callbacks run.
void KillAll() {
    if (TweenDriver* driver = Driver(false))
        for (auto& s : driver->tweens)
            s->killed = true;
}

bool IsTweening(const void* target) {
    TweenDriver* driver = Driver(false);
    if (!driver) return false;
    for (auto& s : driver->tweens)
        if (!s->killed && s->def.target == target) return true;
    return false;
}

int ActiveCount() {
    TweenDriver* driver = Driver(false);
    if (!driver) return 0;
    int count = 0;
    for (auto& s : driver->tweens)
        count += s->killed ? 0 : 1;
    return count;
}

} // namespace engine::tween
