/*
 * Polls the session's lose cause each frame and rewrites the lines only when it differs from the
 * one shown. The font sizes are recorded before the first rewrite, and each later fit is worked
 * out from them, so shrinking never builds up from one message to the next.
 */
#include "game/gameplay/ui_lose_message.h"

#include "game/gameplay/level_session.h"

#include <algorithm>
#include <array>

using game::actors::LoseCause;

namespace game::gameplay {

// The cause's number is the index, so the sentences must stand in the order of LoseCause. A value
// outside the table gets the first, general sentence.
const std::string& UILoseMessage::Message(LoseCause cause) {
    static const std::array<std::string, 9> kMessages{
        "The dog got hurt!",           "The bees got the dog!",     "The magma burned the dog!",
        "The thorn ball hit the dog!", "The bomb blew up the dog!", "The black hole got the dog!",
        "The spider caught the dog!",  "A rock fell on the dog!",   "The dog fell off the screen!"};
    const auto i = static_cast<std::size_t>(cause);
    return kMessages[i < kMessages.size() ? i : 0];
}

void UILoseMessage::Awake() {
    RememberSizes();
}

void UILoseMessage::RememberSizes() {
    // The panel may be told a cause before its hidden line ever woke.
    if (authoredSizes_.size() == texts.size()) return;
    authoredSizes_.clear();
    // A missing text still takes a slot, with size 0, so that sizes and texts share the same
    // index.
    for (const engine::Ref<engine::ui::Text>& text : texts)
        authoredSizes_.push_back(text ? text->fontSize : 0.0f);
}

void UILoseMessage::OnEnable() {
    Follow();
}

void UILoseMessage::Update() {
    Follow();
}

void UILoseMessage::Follow() {
    const LevelSession* session = LevelSession::Current();
    // Before any loss (and outside play) the line keeps the bees, the commonest cause.
    const LoseCause cause =
        session && session->LoseCause() != LoseCause::None ? session->LoseCause() : LoseCause::Bees;
    // shown_ starts as Bees, so a loss to the bees leaves the authored words in place unless
    // another cause was shown before.
    if (cause != shown_) Show(cause);
}

void UILoseMessage::Show(LoseCause cause) {
    RememberSizes();
    shown_ = cause;
    const std::string& message = Message(cause);
    // With fitChars 22, the 28 characters of "The dog fell off the screen!" give 22/28, about
    // 0.79, so a size of 40 becomes about 31. The 21 characters of the bees line stay at full
    // size, as fit is capped at 1. Both inner max calls keep the two numbers at 1 or more.
    const float fit = std::min(1.0f, static_cast<float>(std::max(fitChars, 1)) /
                                         static_cast<float>(std::max<std::size_t>(message.size(), 1)));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        engine::ui::Text* text = texts[i].Get();
        if (!text) continue;
        text->text = message;
        if (i < authoredSizes_.size()) text->fontSize = authoredSizes_[i] * fit;
    }
}

} // namespace game::gameplay
