// The lose screen says what got the dog: each shipped fail script below loses to a different hazard, and
// the screen's line and its shadow name it. A replayed attempt starts again from no cause.

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/gameplay/ui_lose.h"
#include "game/gameplay/ui_lose_message.h"
#include "tests/support/gameplay_fixture.h"

#include <set>
#include <string>

using game::actors::GAME_STATE;
using game::actors::LoseCause;
using game::gameplay::UILose;
using game::gameplay::UILoseMessage;

namespace game_test {
namespace {

class LoseMessage : public GameplayFixture {
protected:
    UILose* Lose() { return Controller()->uiLose.Get(); }
    // Also called when no attempt has been lost, so the lookup has to work before the lose screen
    // has ever been shown.
    UILoseMessage* Line() { return Lose()->GetComponentInChildren<UILoseMessage>(true); }
};

TEST_F(LoseMessage, TheLoseScreenNamesWhatGotTheDog) {
    struct Case {
        int level;
        LoseCause cause;
        const char* text;
    };
    // Each row is a level whose fail script ends in that hazard; a changed script or level can
    // break its row.
    const Case cases[] = {
        {3, LoseCause::Bees, "The bees got the dog!"},
        {4, LoseCause::Rock, "A rock fell on the dog!"},
        {11, LoseCause::Magma, "The magma burned the dog!"},
        {10, LoseCause::Spider, "The spider caught the dog!"},
        {17, LoseCause::BlackHole, "The black hole got the dog!"},
        {18, LoseCause::Bomb, "The bomb blew up the dog!"},
        {19, LoseCause::ThornBall, "The thorn ball hit the dog!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(StartAt(c.level));
        ASSERT_TRUE(PlayScript("fail"));
        // Waits for the panel, not just the LOSE state, because the texts are read from it.
        ASSERT_TRUE(FramesUntil([&] { return Lose()->IsShow(); }, 3000));
        EXPECT_EQ(Controller()->Session().LoseCause(), c.cause);
        world.Frame();
        UILoseMessage* line = Line();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->texts.size(), 2u);
        // Both texts are compared, so a shadow left with an older line fails too.
        for (const auto& text : line->texts) {
            ASSERT_TRUE(text);
            EXPECT_EQ(text->text, c.text);
            EXPECT_TRUE(text->GetGameObject()->ActiveInHierarchy());
        }
        Lose()->OnRetryClick();
        ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 300));
        EXPECT_EQ(Controller()->Session().LoseCause(), LoseCause::None) << "a new attempt, no cause yet";
    }
}

TEST_F(LoseMessage, EveryCauseHasItsOwnLineAndLongLinesAreSetSmaller) {
    std::set<std::string> lines;
    // Walks the enum by number, which relies on its values running without gaps from 0 to Fall as
    // the last; a cause added after Fall would go unchecked. The set merges equal lines, so its
    // size reaches Fall + 1 only if they all differ.
    for (int i = 0; i <= static_cast<int>(LoseCause::Fall); ++i)
        lines.insert(UILoseMessage::Message(static_cast<LoseCause>(i)));
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(LoseCause::Fall) + 1);
    EXPECT_EQ(UILoseMessage::Message(LoseCause::Fall), "The dog fell off the screen!");

    ASSERT_TRUE(StartAt(1));
    UILoseMessage* line = Line();
    ASSERT_NE(line, nullptr);
    // Read before the first Show, which changes the size.
    const float authored = line->texts[1]->fontSize;
    line->Show(LoseCause::Fall);
    EXPECT_LT(line->texts[1]->fontSize, authored);
    // The Fall line has 28 characters, so its size must be authored * fitChars / 28; with a
    // fitChars of 21 that would be three quarters of the authored size.
    EXPECT_NEAR(line->texts[1]->fontSize * 28, authored * line->fitChars, 0.01f);
    // Shown right after the long line, so a size scaled from the previous one instead of the
    // authored one would be caught.
    line->Show(LoseCause::Bees);
    EXPECT_EQ(line->texts[1]->fontSize, authored) << "a short line keeps the authored size";
}

} // namespace
} // namespace game_test
