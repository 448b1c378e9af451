#pragma once
// DogAnimation and DogAnimationCanvas: the dog's looks. Every list holds animation names authored per
// skin; entry i of `scareds` pairs with entry i of `scaredsLoop`, and entry i of `wins` with `winsLoop`.
// An empty list skips its step.

#include "toolkit/setup_animation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game::actors {

/// Index into the idle animation list.
enum class DOG_ANIM_IDLE : std::int32_t { Idle0 = 0, Idle1 = 1, Idle2 = 2, Idle3 = 3, Idle4 = 4 };

/// The dog in the world.
class DogAnimation : public RW::Tools::SetupAnimation {
public:
    std::vector<std::string> idles, scareds, scaredsLoop, storys, dies, wins, winsLoop, loses;

    /// Loops the idle `idle` (clamped to the list).
    void PlayIdle(DOG_ANIM_IDLE idle);
    /// Plays scared `index` once, then loops its pair.
    void PlayScared(int index);
    /// Loops a random die animation.
    void PlayDie();
    /// Plays the win for `star` stars once, then loops its pair.
    void PlayWin(int star);
    /// Loops a random story animation.
    void PlayStory();
    /// Loops a random lose animation.
    void PlayLose();

    static void DescribeFields(engine::FieldList<DogAnimation>& f) {
        f("idles", &DogAnimation::idles)("scareds", &DogAnimation::scareds)("scaredsLoop",
                                                                            &DogAnimation::scaredsLoop)(
            "storys", &DogAnimation::storys)("dies", &DogAnimation::dies)("wins", &DogAnimation::wins)(
            "winsLoop", &DogAnimation::winsLoop)("loses", &DogAnimation::loses);
    }
};

/// The dog drawn inside the interface (win and lose screens, shop).
class DogAnimationCanvas : public RW::Tools::SetupAnimationCanvas {
public:
    std::vector<std::string> idles, scareds, storys, dies, wins, loses;

    /// Loops a random idle.
    void PlayIdle();
    /// Loops a random scared animation.
    void PlayScared();
    /// Loops a random story animation.
    void PlayStory();
    /// Plays a random die animation once.
    void PlayDie();
    /// Loops the win for `star` stars.
    void PlayWin(int star);
    /// Loops a random lose animation.
    void PlayLose();

    static void DescribeFields(engine::FieldList<DogAnimationCanvas>& f) {
        f("idles", &DogAnimationCanvas::idles)("scareds", &DogAnimationCanvas::scareds)(
            "storys", &DogAnimationCanvas::storys)("dies", &DogAnimationCanvas::dies)(
            "wins", &DogAnimationCanvas::wins)("loses", &DogAnimationCanvas::loses);
    }
};

/// The win entry for `star` stars: 0 for none, else min(star, count) − 1.
int WinIndex(int star, int count);

} // namespace game::actors
