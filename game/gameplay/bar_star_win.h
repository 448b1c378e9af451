#pragma once
// BarStarWin: the win screen's star row. Show(star, done) switches the banner on, waits 0.5 s and pops
// the earned stars in one by one, `timeDelayShowStar` apart, each with its effect and its sound; 1 s after
// the last star it calls `done`. With the default delay three stars pop in at 0.5, 1.0 and 1.5 s and
// `done` runs at 2.5 s. With no star objects the row stops after the banner and `done` never runs.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_animation.h"
#include "game/gameplay/bar_win_animation.h"

#include <functional>
#include <memory>
#include <vector>

namespace game::gameplay {

/// The star row of the win screen.
class BarStarWin : public engine::Component {
public:
    engine::Ref<BarWinAnimation> anim;
    std::vector<engine::Ref<engine::tween::TweenAnimation>> stars;
    float timeDelayShowStar = 0.5f;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> starClips;
    std::vector<engine::Ref<engine::GameObject>> effectsStar;

    /// Plays the row for `star` stars, then calls `onCompleted`.
    void Show(int star, std::function<void()> onCompleted);
    /// Every star shrunk to nothing and off, every effect off, the banner hidden.
    void Hide();
    /// Stars popped in so far in this showing.
    int StarsShown() const { return shown; }

    static void DescribeFields(engine::FieldList<BarStarWin>& f) {
        f("anim", &BarStarWin::anim)("stars", &BarStarWin::stars)("timeDelayShowStar",
                                                                  &BarStarWin::timeDelayShowStar)(
            "starClips", &BarStarWin::starClips)("effectsStar", &BarStarWin::effectsStar);
    }

private:
    engine::Routine Play();

    int star = 0;
    int shown = 0;
    std::function<void()> onCompleted;
};

} // namespace game::gameplay
