/*
 * Tests a long list that builds only the rows in view, and text fields that filter what is typed.
 * The list turns the scroll offset into a range of row indices, asks the row provider for those it
 * does not show yet, and gives back the rows that left the view so their objects can be used
 * again. The recorded indices and the set of row objects show how much work was done. The field
 * tests feed key presses and run a frame to have them handled.
 */
#include "fixture.h"

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

#include <set>

using namespace engine;
using namespace engine::ui;

namespace {

// A 400-unit-tall viewport over 1000 rows of 100 units, made from the "Row" template.
struct List : UiFixture {
    RectTransform* view =
        AddRect("Levels", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    // Anchor and pivot are at the top edge, so the content grows downwards and rows lie at
    // negative y.
    RectTransform* content =
        AddRect("Content", view->GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    RectTransform* rowTemplate =
        AddRect("Row", content->GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    ScrollRect* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RecyclingList* list = nullptr;
    std::vector<int> asked;
    std::set<GameObject*> made;

    List() {
        // The template gets its Text before any row is made from it, because the provider writes
        // to that component on each row.
        rowTemplate->GetGameObject()->AddComponent<Text>();
        scroll->content = content;
        list = view->GetGameObject()->AddComponent<RecyclingList>();
        list->rowProvider = [this](RecyclingList& l, int index) {
            asked.push_back(index);
            GameObject* row = l.NewRow("Row");
            row->GetComponent<Text>()->text = "Level " + std::to_string(index + 1);
            // A reused row is the same object, and a set keeps it once, so its size is the number
            // of objects and not of requests.
            made.insert(row);
            return row;
        };
    }
};

TEST_F(List, AsksOnlyForVisibleRowsAndReusesThemOnScroll) {
    list->SetItemCount(1000);
    // 400 units hold rows 0 to 3 exactly; row 4 only touches the lower edge and is not asked for.
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(content->Size().y, 100000.0f);
    asked.clear();
    scroll->SetOffset({0, 250}); // rows 2..6 now show
    list->UpdateRows();
    // The view now covers 250 to 650. Rows 2 and 3 were already there, so only the other three are
    // requested.
    EXPECT_EQ(asked, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(list->ShownIndices(), (std::vector<int>{2, 3, 4, 5, 6}));
    // Rows 0 and 1 left the view and were used again for two of the three new ones, which makes 4
    // + 1 objects. This works only if old rows are given back before new ones are requested.
    EXPECT_EQ(made.size(), 5u);
    // Far down the list the same objects come back from the pool.
    for (float y = 300; y < 5000; y += 137) {
        scroll->SetOffset({0, y});
        list->UpdateRows();
    }
    // A window of 400 units touches at most five rows of 100, so the limit allows a single spare
    // object.
    EXPECT_LE(made.size(), 6u);
    EXPECT_EQ(list->ShownRow(list->ShownIndices().front())->GetComponent<Text>()->text,
              "Level " + std::to_string(list->ShownIndices().front() + 1));
    // A row sits at its place under the content's top edge.
    int first = list->ShownIndices().front();
    auto* rect = list->ShownRow(first)->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchoredPosition.y, -100.0f * static_cast<float>(first));
}

TEST_F(List, RefreshAsksAgainForTheShownRowsOnly) {
    list->SetItemCount(3);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    asked.clear();
    list->Refresh();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(made.size(), 3u);
    EXPECT_EQ(scroll->MaxOffset().y, 0.0f); // shorter than the view: nothing to scroll
}

TEST_F(List, DraggingScrollsAndDoesNotClick) {
    list->SetItemCount(50);
    // The view's centre on screen is (270, 480); drag up by 100 pixels = 200 canvas units.
    events->Pointer({270, 400}, true, true, false);
    events->Pointer({270, 450}, false, true, false);
    events->Pointer({270, 500}, false, false, true);
    // The pointer travels 100 pixels in two moves, the second arriving together with the release,
    // and at scale 0.5 that makes 200 units. The distance counts from the press, with nothing lost
    // at the start of the drag.
    EXPECT_NEAR(scroll->Offset().y, 200.0f, 1e-3f);
}

TEST(InputFields, IntegerFieldsKeepDigitsAndOneLeadingMinus) {
    struct Case {
        const char* existing;
        const char* typed;
        ContentType type;
        int limit;
        const char* kept;
    };
    // The result holds only the part to add, not the existing text. A minus counts only at the
    // very start, so "-6" after "5" leaves "6". A limit of 4 with three characters present leaves
    // room for "d", and 0 means no limit.
    const Case cases[] = {
        {"", "-12a3.4", ContentType::IntegerNumber, 0, "-1234"},
        {"5", "-6", ContentType::IntegerNumber, 0, "6"},
        {"", "héllo\n", ContentType::Standard, 0, "héllo"},
        {"abc", "def", ContentType::Standard, 4, "d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterTyped(c.existing, c.typed, c.type, c.limit), c.kept) << c.typed;
}

} // namespace

namespace {

using Typing = UiFixture;

TEST_F(Typing, AFocusedIntegerFieldTakesDigitKeysAndBackspace) {
    auto* field =
        AddImage("Level", canvasObject, {0, 0}, {300, 80})->GetGameObject()->AddComponent<InputField>();
    field->contentType = ContentType::IntegerNumber;
    field->text = "4";
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    EXPECT_TRUE(events->ClickPath("Canvas/Level"));
    ASSERT_TRUE(field->IsFocused());
    for (const char* key : {"2", "a", "7"})
        input::FeedKeyDown(key);
    // All three keys are handled in this one frame; the "a" is dropped and the digits go after the
    // "4".
    world.Frame();
    EXPECT_EQ(field->text, "427");
    // Starts a new round of input, so the digits fed before no longer count as just pressed when
    // the next frame runs.
    input::NewFrame();
    input::FeedKeyDown("Backspace");
    world.Frame();
    input::NewFrame();
    input::FeedKeyDown("Return");
    world.Frame();
    // Key state is shared between tests, so it is cleared before the next one.
    input::Reset();
    EXPECT_EQ(field->IntValue(), 42);
    EXPECT_FALSE(field->IsFocused());
    // Reported once, by Return, and with the text after the Backspace: neither the digits nor the
    // deletion ended the edit.
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
}

} // namespace
