/*
 * Shows one line of text and counts it down in unscaled time, so it still disappears while the
 * game clock is stopped.
 */
#include "toolkit/notice_line.h"

#include "engine/core/time.h"

namespace toolkit {

void NoticeLine::Awake() {
    current = engine::Ref<NoticeLine>(this);
    if (body) body->SetActive(false);
}

void NoticeLine::OnDestroy() {
    // A newer line may have taken the slot in its Awake; it must stay current.
    if (current.Get() == this) current.Reset();
}

void NoticeLine::Say(const std::string& line) {
    line_ = line;
    left_ = seconds;
    if (txtLine) txtLine->text = line;
    if (body) body->SetActive(true);
}

void NoticeLine::Update() {
    if (left_ <= 0) return;
    left_ -= engine::Time::UnscaledDeltaTime();
    if (left_ <= 0 && body) body->SetActive(false);
}

} // namespace toolkit
