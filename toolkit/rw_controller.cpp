/*
 * Counts a number up in a text by running a coroutine on one persistent component.
 * CountIntVariable writes the starting text, derives the speed and the end value, and starts Count
 * on the instance, which is created on demand. Count then advances the value once per frame and
 * finishes with the completion action. Clips go through one player function shared by the whole
 * process.
 */
#include "toolkit/rw_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace RW::Tools {
namespace {

RWController::OneShotPlayer& Player() {
    // Built on first use, so a player can be installed before any RWController exists.
    static RWController::OneShotPlayer player;
    return player;
}

void PlayClip(const std::shared_ptr<engine::Asset>& clip) {
    // Calling an empty std::function throws, hence the check on the player as well as the clip.
    if (clip && Player()) Player()(clip);
}

// Clamps lower bound first: below lo gives lo, else above hi gives hi (lo need not be <= hi).
float ClampTo(float value, float lo, float hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// to the caller's strings would dangle after the first suspension.
engine::Routine Count(float value, float end, float speed, int max, engine::Ref<ITextTarget> text,
                      std::string prefix, std::string suffix, std::function<void()> actionCompleted,
                      std::shared_ptr<engine::Asset> clip, std::string strCompleted) {
    PlayClip(clip);
    int frame = 0;
    while (value < end) {
        // The clamp makes the last step land exactly on end, which also ends the loop.
        value = ClampTo(value + speed * engine::Time::DeltaTime(), 0.0f, end);
        ITextTarget* target = text.Get();
        if (target == nullptr) co_return; // the text went away with its screen: nothing left to show
        target->SetText(prefix + std::to_string(engine::Mathf::RoundToInt(value)) + suffix);
        if (clip && ++frame % 6 == 0) PlayClip(clip);
        co_await engine::NextFrame{};
    }
    if (end >= static_cast<float>(max) && !strCompleted.empty())
        if (ITextTarget* target = text.Get()) target->SetText(strCompleted);
    if (actionCompleted) actionCompleted();
}

int NextInstanceId() {
    static int next = 0;
    return ++next;
}

} // namespace

RWController& RWController::Instance() {
    // The dereference below relies on Awake having set instance by the time AddComponent returns.
    if (!instance) engine::GameObject::Create("RWController")->AddComponent<RWController>();
    return *instance;
}

void RWController::CountIntVariable(int start, int add, int max, float time, engine::Ref<ITextTarget> txtShow,
                                    std::string prefix, std::string suffixes,
                                    std::function<void()> actionCompleted,
                                    std::shared_ptr<engine::Asset> clipCount, std::string strCompleted) {
    ITextTarget* text = txtShow.Get();
    if (text == nullptr) return;
    text->SetText(prefix + std::to_string(start) + suffixes);
    // The speed comes from the full add, before the cap. Start 10, add 50, max 40 and time 2 give
    // 25 per second and an end of 40, reached after about 1.2 s instead of 2.
    float speed = static_cast<float>(add) / time;
    float end = ClampTo(static_cast<float>(start + add), 0.0f, static_cast<float>(max));
    Instance().StartCoroutine(Count(static_cast<float>(start), end, speed, max, std::move(txtShow),
                                    std::move(prefix), std::move(suffixes), std::move(actionCompleted),
                                    std::move(clipCount), std::move(strCompleted)));
}

void RWController::SetOneShotPlayer(OneShotPlayer player) {
    Player() = std::move(player);
}

void RWController::Awake() {
    // A duplicate leaves before touching the shared reference, and its instanceID stays 0.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    instanceID = NextInstanceId();
    engine::DontDestroyOnLoad(GetGameObject());
}

void RWController::OnDestroy() {
    // Only the current instance clears the reference, so a duplicate being destroyed does not drop
    // the live one.
    if (instance.Get() == this) instance.Reset();
}

} // namespace RW::Tools
