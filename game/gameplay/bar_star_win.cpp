/*
 * Runs the star row as one coroutine: Show stores the count and the callback, resets the progress
 * and starts Play, which switches on each star's objects in turn. Stars, effects and clips are
 * parallel lists matched by index.
 */
#include "game/gameplay/bar_star_win.h"

#include "toolkit/sound_manager.h"

namespace game::gameplay {

void BarStarWin::Hide() {
    for (auto& object : stars) {
        if (!object) continue;
        object->GetTransform().SetLocalScale({0, 0, 1});
        object->GetGameObject()->SetActive(false);
    }
    for (auto& effect : effectsStar)
        if (effect) effect->SetActive(false);
    if (anim) anim->Hide();
    shown = 0;
}

void BarStarWin::Show(int count, std::function<void()> completed) {
    star = count;
    onCompleted = std::move(completed);
    shown = 0;
    GetGameObject()->SetActive(true);
    // A row still running must stop first, or two would advance the same count and both call the
    // callback.
    StopAllCoroutines();
    StartCoroutine(Play());
}

engine::Routine BarStarWin::Play() {
    if (anim) anim->Show();
    co_await engine::WaitForSeconds{0.5f};
    if (stars.empty()) co_return;
    for (int i = 0; i < star; ++i) {
        if (i > 0) co_await engine::WaitForSeconds{timeDelayShowStar};
        auto index = static_cast<std::size_t>(i);
        if (index < effectsStar.size() && effectsStar[index]) effectsStar[index]->SetActive(true);
        if (index < stars.size() && stars[index]) {
            stars[index]->GetGameObject()->SetActive(true);
            stars[index]->Restart();
        }
        // Each list is bounds-checked by itself, so a missing clip or effect costs only that part
        // and the count still advances.
        if (index < starClips.size())
            if (auto* sound = NTool::Sound::SoundManager::Instance())
                sound->PlaySoundCreateItem(starClips[index], 1);
        shown = i + 1;
    }
    co_await engine::WaitForSeconds{1.0f};
    if (onCompleted) onCompleted();
}

} // namespace game::gameplay
