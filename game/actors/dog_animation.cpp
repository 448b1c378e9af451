/*
 * Picks which named animation the dog shows, in the world and in the interface. Each Play method
 * takes one entry of the matching list, at random through RandomEntry or by a number checked
 * against the list's size, and hands its name to SetAnimation. A paired loop is queued behind its
 * one-shot with AddAnimation.
 */
#include "game/actors/dog_animation.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>

namespace game::actors {

namespace {
// The result points into `list`, so it holds only until that list changes; null means there was
// nothing to pick.
const std::string* RandomEntry(const std::vector<std::string>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
} // namespace

// With 3 entries, 2 stars give index 1 and 5 stars give 2. A count of 0 could give -1, so callers
// test for an empty list first.
int WinIndex(int star, int count) {
    return star <= 0 ? 0 : std::min(star, count) - 1;
}

void DogAnimation::PlayIdle(DOG_ANIM_IDLE idle) {
    // Must come before the clamp, whose upper bound would otherwise be -1, below its lower one.
    // With 3 idles, Idle4 plays entry 2.
    if (idles.empty()) return;
    int index = std::clamp(static_cast<int>(idle), 0, static_cast<int>(idles.size()) - 1);
    engine::Log::Info("idle: ", static_cast<int>(idle), "/ index: ", index);
    SetAnimation(idles[static_cast<std::size_t>(index)], true);
}

void DogAnimation::PlayScared(int index) {
    // A bad index is ignored, not clamped as for the idle, and an empty scaredsLoop drops the
    // one-shot too.
    if (index < 0 || index >= static_cast<int>(scareds.size()) || scaredsLoop.empty()) return;
    SetAnimation(scareds[static_cast<std::size_t>(index)], false);
    if (index < static_cast<int>(scaredsLoop.size()))
        AddAnimation(scaredsLoop[static_cast<std::size_t>(index)], true, 0);
}

void DogAnimation::PlayWin(int star) {
    if (wins.empty()) return;
    auto index = static_cast<std::size_t>(WinIndex(star, static_cast<int>(wins.size())));
    SetAnimation(wins[index], false);
    // With fewer loops than wins, a win past the last loop plays once with nothing queued behind
    // it.
    if (index < winsLoop.size()) AddAnimation(winsLoop[index], true, 0);
}

void DogAnimation::PlayDie() {
    if (const std::string* name = RandomEntry(dies)) SetAnimation(*name, true);
}

void DogAnimation::PlayStory() {
    if (const std::string* name = RandomEntry(storys)) SetAnimation(*name, true);
}

void DogAnimation::PlayLose() {
    if (const std::string* name = RandomEntry(loses)) SetAnimation(*name, true);
}

void DogAnimationCanvas::PlayIdle() {
    if (const std::string* name = RandomEntry(idles)) SetAnimation(*name, true);
}

void DogAnimationCanvas::PlayScared() {
    if (const std::string* name = RandomEntry(scareds)) SetAnimation(*name, true);
}

void DogAnimationCanvas::PlayStory() {
    if (const std::string* name = RandomEntry(storys)) SetAnimation(*name, true);
}

void DogAnimationCanvas::PlayDie() {
    if (const std::string* name = RandomEntry(dies)) SetAnimation(*name, false);
}

void DogAnimationCanvas::PlayWin(int star) {
    if (wins.empty()) return;
    SetAnimation(wins[static_cast<std::size_t>(WinIndex(star, static_cast<int>(wins.size())))], true);
}

void DogAnimationCanvas::PlayLose() {
    if (const std::string* name = RandomEntry(loses)) SetAnimation(*name, true);
}

} // namespace game::actors
