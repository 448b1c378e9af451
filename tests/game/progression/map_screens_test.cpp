// The story list and the level select: records, locks and star sums, the recycling grid, and the
// loading screen that every scene change goes through.

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register.h"
#include "engine/ui/scroll_rect.h"
#include "game/progression/item_level.h"
#include "game/progression/level_list.h"
#include "game/progression/register.h"
#include "game/progression/story_list.h"
#include "game/progression/ui_level.h"
#include "game/progression/ui_loading.h"
#include "game/progression/ui_story.h"
#include "tests/game/progression/catalogue_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using game::progression::DataLevel;
using game::progression::DataLevelController;
using game::progression::DataMap;
using game::progression::EventLoading;
using game::progression::ItemLevel;
using game::progression::ItemLevelData;
using game::progression::ItemLevelPrefab;
using game::progression::ItemStory;
using game::progression::ItemStoryData;
using game::progression::LevelList;
using game::progression::SCENE_NAME;
using game::progression::StoryList;
using game::progression::UILevel;
using game::progression::UILoading;
using game::progression::UIStory;

namespace {

using game_test::CatalogueFixture;

struct MapScreens : CatalogueFixture {
    void SetUp() override {
        CatalogueFixture::SetUp();
        engine::ui::RegisterComponents();
        game::progression::RegisterComponents();
    }
    // Runs whole world frames. The list tests use it after Show or a scroll, before they look at
    // the rows.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame();
    }
};

TEST_F(MapScreens, AMapUnlocksExactlyWhenTheFurthestLevelReachesItsFirstLevel) {
    struct Case {
        int levelMax;
        std::vector<bool> locked; // per map of 20, 20, 15
    };
    // The maps start at levels 1, 21 and 41, so each later boundary is tried from both sides: 20
    // keeps map 2 locked and 21 opens it, 40 keeps map 3 locked and 41 opens it.
    const Case cases[] = {{1, {false, true, true}},
                          {20, {false, true, true}},
                          {21, {false, false, true}},
                          {40, {false, false, true}},
                          {41, {false, false, false}}};
    DataLevelController& catalogue = MakeCatalogue({20, 20, 15});
    for (const Case& c : cases) {
        catalogue.SetLevelMax(c.levelMax);
        // Records are built again for each case, because each one carries its own lock state.
        std::vector<ItemStoryData> records = UIStory::BuildRecords();
        ASSERT_EQ(records.size(), 3u);
        for (std::size_t m = 0; m < 3; ++m)
            EXPECT_EQ(records[m].IsLock(), c.locked[m]) << "LevelMax " << c.levelMax << " map " << m + 1;
    }
}

TEST_F(MapScreens, EachMapShowsItsOwnStarsOutOfThreePerLevel) {
    DataLevelController& catalogue = MakeCatalogue({20, 20, 15});
    // Levels are numbered across maps: 1 and 20 are the ends of map 1, 21 opens map 2 and 55
    // closes map 3. Map 1 thus has 3 + 2 = 5 stars out of 20 * 3 = 60, and map 3 has 3 out of 15 *
    // 3 = 45.
    catalogue.GetLevelObject(1)->SetStar(3);
    catalogue.GetLevelObject(20)->SetStar(2);
    catalogue.GetLevelObject(21)->SetStar(1);
    catalogue.GetLevelObject(55)->SetStar(3);
    std::vector<ItemStoryData> records = UIStory::BuildRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Story(), "1-20");
    EXPECT_EQ(records[0].Star(), "5/60");
    EXPECT_EQ(records[1].Star(), "1/60");
    EXPECT_EQ(records[2].Story(), "41-55");
    EXPECT_EQ(records[2].Star(), "3/45");
    // The catalogue's own sum runs over all maps: 3 + 2 + 1 + 3 = 9.
    EXPECT_EQ(catalogue.Star(), 9);
}

TEST_F(MapScreens, TheLevelSelectNumbersAMapsLevelsAndLocksThosePastTheFurthest) {
    DataLevelController& catalogue = MakeCatalogue({20, 20, 15});
    // Level 23 lies inside map 2, so of its levels 21 to 40 the first three are open and 24
    // onwards are locked.
    catalogue.SetLevelMax(23);
    catalogue.GetLevelObject(22)->SetStar(2);
    // The argument is the map's number counted from 1, so 2 gives levels 21 to 40.
    std::vector<ItemLevelData> entries = UILevel::BuildEntries(2);
    ASSERT_EQ(entries.size(), 20u);
    EXPECT_EQ(entries.front().Level(), 21);
    EXPECT_EQ(entries.back().Level(), 40);
    for (const ItemLevelData& e : entries)
        EXPECT_EQ(e.IsLock(), e.Level() > 23) << e.Level();
    EXPECT_EQ(entries[1].Star(), 2);
    // There are three maps, and a number past the last one gives an empty list instead of failing.
    EXPECT_TRUE(UILevel::BuildEntries(4).empty());
    EXPECT_EQ(UILevel::BuildEntries(3).size(), 15u);
}

// A recycling list built the way the Home scene builds its lists: a viewport 1000 units tall over rows
// 440 units tall made from one inactive row template, which the caller fills before Finish().
struct ListView {
    // The constructor sets the object pointers and contentRect, while scroll and view stay null
    // until Finish(). The struct destroys none of these objects itself.
    engine::GameObject* root = nullptr;
    engine::GameObject* listObject = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* row = nullptr;
    engine::ui::RectTransform* contentRect = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RecyclingList* view = nullptr;

    static engine::ui::RectTransform* Rect(engine::GameObject* o, engine::Vec2 size) {
        auto* rect = o->AddComponent<engine::ui::RectTransform>();
        rect->sizeDelta = size;
        return rect;
    }
    static engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vec2 size) {
        engine::GameObject* child = engine::GameObject::Create(name, &parent->GetTransform());
        Rect(child, size);
        return child;
    }

    // Builds the tree as far as the bare row template. The derived constructor then adds the row's
    // components and calls Finish(), and only after that can it hand view to its own list
    // component.
    explicit ListView(const char* rowTemplate) {
        root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::ui::Canvas>();
        Rect(root, {1080, 1920});
        listObject = Child("List", root, {1000, 1000});
        content = engine::GameObject::Create("Content", &listObject->GetTransform());
        contentRect = Rect(content, {0, 0});
        // The content is pinned to the list's top edge across its full width, with its pivot at
        // the top, so added height extends downwards.
        contentRect->anchorMin = {0, 1};
        contentRect->anchorMax = {1, 1};
        contentRect->pivot = {0.5f, 1};
        row = engine::GameObject::Create(rowTemplate, &content->GetTransform());
        auto* rowRect = Rect(row, {940, 440});
        rowRect->anchorMin = rowRect->anchorMax = {0.5f, 1};
        rowRect->pivot = {0.5f, 1};
    }
    void Finish() {
        // The template goes inactive once it is complete, since it is the pattern for rows and not
        // a row to be shown.
        row->SetActive(false);
        scroll = listObject->AddComponent<engine::ui::ScrollRect>();
        scroll->content = engine::Ref<engine::ui::RectTransform>(contentRect);
        view = listObject->AddComponent<engine::ui::RecyclingList>();
    }
};

// The level grid: rows of two entries, each with its lock.
struct Grid : ListView {
    LevelList* list = nullptr;

    Grid() : ListView(LevelList::ROW_TEMPLATE) {
        auto* slots = row->AddComponent<ItemLevelPrefab>();
        // The order of the names is the order of the slots: items[0] is the left entry and takes
        // the lower level of each pair.
        for (const char* name : {"Left", "Right"}) {
            engine::GameObject* slot = Child(name, row, {440, 440});
            auto* item = slot->AddComponent<ItemLevel>();
            item->rtfMask = engine::Ref<engine::ui::RectTransform>(
                Child("Mask", slot, {400, 300})->GetComponent<engine::ui::RectTransform>());
            item->objLock = engine::Ref<engine::GameObject>(Child("Lock", slot, {40, 40}));
            slots->items.push_back(engine::Ref<ItemLevel>(item));
        }
        Finish();
        // This has to follow Finish(), which creates the view that the list is pointed at.
        list = listObject->AddComponent<LevelList>();
        list->mLoopListView = engine::Ref<engine::ui::RecyclingList>(view);
    }
};

// The story list: one map a row, with its picture holder, its lock and the coming-soon panel.
struct Story : ListView {
    StoryList* list = nullptr;

    Story() : ListView(StoryList::ROW_TEMPLATE) {
        auto* item = row->AddComponent<ItemStory>();
        item->imgMask = engine::Ref<engine::ui::RectTransform>(
            Child("Mask", row, {400, 300})->GetComponent<engine::ui::RectTransform>());
        item->objLock = engine::Ref<engine::GameObject>(Child("Lock", row, {40, 40}));
        // The panel is as large as the row itself, so it covers the whole place when it is
        // switched on.
        item->objComingSoon = engine::Ref<engine::GameObject>(Child("ComingSoon", row, {940, 440}));
        Finish();
        list = listObject->AddComponent<StoryList>();
        list->mLoopListView = engine::Ref<engine::ui::RecyclingList>(view);
    }
};

std::vector<ItemLevelData> Entries(int count, int levelMax,
                                   const std::shared_ptr<engine::Prefab>& picture = nullptr) {
    // Levels count from 1 and those above levelMax are locked. Stars are level % 4, which cycles
    // through 0 to 3, so neighbouring entries differ: level 7 has 3 and level 8 has none.
    std::vector<ItemLevelData> entries;
    for (int level = 1; level <= count; ++level)
        entries.emplace_back(level, picture, level > levelMax, level % 4);
    return entries;
}

// Maps of 20 levels each; the first `unlocked` are open.
std::vector<ItemStoryData> Records(int count, int unlocked, const std::shared_ptr<engine::Prefab>& picture) {
    // Here m counts from 0, so m = 2 gives "41-60", and with 115 unlocked the records 0 to 114 are
    // open.
    std::vector<ItemStoryData> records;
    for (int m = 0; m < count; ++m)
        records.emplace_back(picture, std::to_string(m * 20 + 1) + "-" + std::to_string(m * 20 + 20), "0/60",
                             m >= unlocked);
    return records;
}

// The one picture every entry shows: an object of its own, made anew each time a row is reused.
std::shared_ptr<engine::Prefab> Picture() {
    auto picture = std::make_shared<engine::Prefab>();
    // The document is a single object without children, so a mask's child count equals the number
    // of pictures in it.
    picture->document =
        engine::Json::parse(R"({"name": "Picture", "components": [{"type": "RectTransform"}]})");
    return picture;
}

// Counts the object itself and all its descendants, so an object without children gives 1.
std::size_t TreeSize(const engine::GameObject& object) {
    std::size_t size = 1;
    const engine::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        size += TreeSize(*t.GetChild(i)->GetGameObject());
    return size;
}

TEST_F(MapScreens, AnOddCountLeavesTheRightSlotOfTheLastRowEmpty) {
    Grid grid;
    grid.list->Show(Entries(15, 15));
    Frames(2);
    // Fifteen entries in pairs need eight rows, and the last of them, index 7, holds level 15
    // alone.
    EXPECT_EQ(grid.view->ItemCount(), 8);
    // Row 7 lies far below the first view, and ShownRow is asked for it only after the scroll and
    // two frames.
    grid.view->ScrollToIndex(7);
    Frames(2);
    engine::GameObject* last = grid.view->ShownRow(7);
    ASSERT_NE(last, nullptr);
    auto* slots = last->GetComponent<ItemLevelPrefab>();
    EXPECT_TRUE(slots->items[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(slots->items[0]->Data().Level(), 15);
    // The slot itself must be switched off, because a reused row may have shown another level
    // there before.
    EXPECT_FALSE(slots->items[1]->GetGameObject()->ActiveSelf());
}

TEST_F(MapScreens, LongListsScrollWithAFlatObjectCountAndCurrentRows) {
    // 1,000 levels make 500 rows of two; 500 maps make 500 rows and the coming-soon row.
    Grid grid;
    // Both lists live in one world and both enter the object counts below. Only the list under
    // test is scrolled, so the other one should add nothing to the change.
    Story story;
    // The limits fall on row edges: row 114 holds levels 229 and 230, the last open ones, and row
    // 115 starts the locked ones.
    grid.list->Show(Entries(1000, 230, Picture()));
    story.list->Show(Records(500, 115, Picture()));
    struct Case {
        const char* name;
        ListView& list;
        int rows;
        // Checks one shown row against its index, so that a reused row still carrying an earlier
        // place's data is caught.
        std::function<void(engine::GameObject& row, int index)> holdsItsPlace;
    };
    const Case cases[] = {
        {"level grid", grid, 500,
         [](engine::GameObject& row, int index) {
             auto* slots = row.GetComponent<ItemLevelPrefab>();
             for (int s = 0; s < 2; ++s) {
                 const ItemLevel* item = slots->items[static_cast<std::size_t>(s)].Get();
                 // Row i holds levels 2i + 1 and 2i + 2, so the last row, 499, ends on level 1000.
                 EXPECT_EQ(item->Data().Level(), index * 2 + s + 1);
                 EXPECT_EQ(item->objLock->ActiveSelf(), item->Data().Level() > 230);
                 // Exactly one picture: two would mean that reuse left the old one behind, none
                 // that the new one was not made.
                 EXPECT_EQ(item->rtfMask->GetTransform().ChildCount(), 1);
             }
         }},
        {"story list", story, 501,
         [](engine::GameObject& row, int index) {
             const ItemStory* item = row.GetComponent<ItemStory>();
             EXPECT_EQ(item->Index(), index);
             // Index 500 is one past the last record, so it is the coming-soon row. The panel must
             // also be off again when that row object is reused elsewhere.
             EXPECT_EQ(item->objComingSoon->ActiveSelf(), index == 500);
             if (index < 500) {
                 // A failed ASSERT leaves only this lambda, which therefore has to return void.
                 // The loop over the rows goes on.
                 ASSERT_TRUE(item->Data());
                 EXPECT_EQ(item->Data()->Story(),
                           std::to_string(index * 20 + 1) + "-" + std::to_string(index * 20 + 20));
                 EXPECT_EQ(item->objLock->ActiveSelf(), index >= 115);
             }
             EXPECT_EQ(item->imgMask->GetTransform().ChildCount(), index < 500 ? 1 : 0);
         }},
    };
    Frames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.list.view->ItemCount(), c.rows);
        std::vector<int> shown = c.list.view->ShownIndices();
        ASSERT_FALSE(shown.empty());
        // Rows of 440 laid end to end can touch a view of 1000 in four places at most, two whole
        // and two cut, so five leaves room for one spare.
        EXPECT_LE(shown.size(), 5u); // a 1000-unit view over 440-unit rows
        // The size of one shown row is the unit for the allowed growth. As built here, with a
        // picture in each mask, a grid row is nine objects: the row, and for each slot the slot,
        // its mask, its lock and the picture.
        const std::size_t rowSize = TreeSize(*c.list.view->ShownRow(shown.front()));
        const std::size_t before = engine::World::Current().AllObjects().size();
        // Rows not yet measured count as short, so the first jumps into the list may make a row or two
        // more; after that the pooled rows serve every place in the list, down to its end (where the
        // coming-soon row, which has no picture, leaves one object fewer).
        std::size_t objects = 0;
        for (int step = 1; step <= 60; ++step) {
            // A step of 3700 passes more than eight rows, farther than the view is tall, so each
            // step calls for a fresh set of rows. Step 60 asks for 222,000, beyond the roughly
            // 220,000 units of either list, which brings the view to the end.
            c.list.scroll->SetOffset({0, step * 3700.0f});
            Frames(2);
            std::size_t now = engine::World::Current().AllObjects().size();
            // The first three steps only record the highest count. From the fourth on, exceeding
            // it means that rows are being created instead of reused.
            if (step <= 3)
                objects = std::max(objects, now);
            else
                EXPECT_LE(now, objects) << "after step " << step;
        }
        // Warming up may add two rows at most, which is 18 objects for a grid row of nine.
        EXPECT_LE(objects, before + 2 * rowSize);
        // The indices are read again, since those from before the scrolling no longer describe the
        // view.
        shown = c.list.view->ShownIndices();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.rows - 1) << "the last step reaches the end of the list";
        for (int row : shown)
            c.holdsItsPlace(*c.list.view->ShownRow(row), row);
    }
}

TEST_F(MapScreens, AWheelNotchOverTheListScrollsIt) {
    Grid grid;
    grid.list->Show(Entries(100, 100));
    Frames(2);
    engine::input::FeedPointerMove({270, 480});
    // The canvas has no scaler here: screen pixels are canvas units, the list sits at the centre.
    float before = grid.scroll->Offset().y;
    // The new input frame starts before the notch is fed, so the notch belongs to the frame that
    // LateUpdate reads.
    engine::input::NewFrame();
    engine::input::FeedScroll({0, -2});
    // Calling LateUpdate by hand runs this one component instead of a whole world frame.
    grid.scroll->LateUpdate();
    // A negative wheel value moves down the list, which shows as a larger offset.
    EXPECT_GT(grid.scroll->Offset().y, before);
}

struct Loading : MapScreens {
    UILoading* loading = nullptr;
    int aoa = 0, completed = 0;
    void SetUp() override {
        MapScreens::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Loading");
        loading = object->AddComponent<UILoading>();
        // The screen starts closed, and each test opens it through Show.
        object->SetActive(false);
    }
    void Open(float timeLoading, float eventAt = 6.5f) {
        std::vector<EventLoading> events;
        // The callbacks capture the fixture and count their runs, which lets the tests tell once
        // from never or twice.
        events.emplace_back(false, eventAt, [this] { ++aoa; });
        loading->Show(
            std::move(events), {}, [this] { ++completed; }, SCENE_NAME::NONE, timeLoading);
    }
    /// Frames until the screen closes; -1 when it never does.
    int FramesUntilClosed(int max = 2000) {
        // The count starts at 1, so a screen that closes in the first frame gives 1. The default
        // limit of 2000 frames is about 33 seconds at 60 frames a second, well above the longest
        // loading time used here, 8 seconds or 480 frames.
        for (int i = 1; i <= max; ++i) {
            world.Frame();
            if (!loading->IsShowing()) return i;
        }
        return -1;
    }
};

TEST_F(Loading, TheStartUpEventRunsOnceWhenDueAndNeverWhenTheBarIsFullFirst) {
    struct Case {
        float timeLoading;
        int expected;
    };
    // The event is due at 6.5 seconds. A bar of 8 passes that point and one of exactly 6.5 still
    // runs it, but a bar of 5 is full first and the event is dropped.
    for (Case c : {Case{8, 1}, Case{6.5f, 1}, Case{5, 0}}) {
        // One screen serves all the cases, so the counters restart for each. This also shows that
        // it can be opened again after closing.
        aoa = completed = 0;
        Open(c.timeLoading);
        int frames = FramesUntilClosed();
        EXPECT_EQ(aoa, c.expected) << c.timeLoading;
        EXPECT_EQ(completed, 1);
        // The tolerance of 0.1 seconds allows about six frames either way.
        EXPECT_NEAR(frames / 60.0, c.timeLoading, 0.1) << c.timeLoading;
        EXPECT_FLOAT_EQ(loading->Process(), 1);
    }
}

TEST_F(Loading, ATimeOfZeroKeepsThePreviousTime) {
    Open(1);
    EXPECT_NEAR(FramesUntilClosed() / 60.0, 1, 0.1);
    // Zero means "no new time", not "close at once": the second run again takes about 60 frames.
    Open(0);
    EXPECT_FLOAT_EQ(loading->timeLoading, 1);
    EXPECT_NEAR(FramesUntilClosed() / 60.0, 1, 0.1);
}

TEST_F(Loading, ThePercentageRoundsHalvesToEvenAndStaysWithinTheBar) {
    EXPECT_EQ(UILoading::PercentText(0), "0%");
    // 12.5 goes to the even 12, where rounding halves up would give 13, and 13.5 goes to the even
    // 14. Values outside 0 to 1 are clamped, so 1.4 reads 100%.
    EXPECT_EQ(UILoading::PercentText(0.125f), "12%");
    EXPECT_EQ(UILoading::PercentText(0.135f), "14%");
    EXPECT_EQ(UILoading::PercentText(1.4f), "100%");
    EXPECT_EQ(UILoading::PercentText(-0.2f), "0%");
    loading->SetProcess(3);
    EXPECT_FLOAT_EQ(loading->Process(), 1);
}

} // namespace

namespace {

using game_test::CatalogueFixture;

using ProgressRepair = CatalogueFixture;

TEST_F(ProgressRepair, ADamagedPairIsClampedIntoTheCatalogueKeepingTheFurthestLevelReached) {
    struct Case {
        // A stored 0 stands for a value that is missing, and starredLevel is numbered across all
        // maps.
        int storedCurrent, storedMax, starredLevel; // 0: no level has stars
        int levelMax;
    };
    const Case cases[] = {
        {0, 0, 0, 1},   // first run
        {7, 0, 0, 7},   // LevelMax lost: level 7 was being played
        {0, 12, 0, 12}, // LevelCurrent lost
        {0, 0, 9, 9},   // both lost, stars remain on level 9
        {5, 80, 0, 60}, // catalogue shrank
        {-3, -8, 0, 1}, // nonsense
        {70, 0, 0, 60}, // past the end
    };
    for (const Case& c : cases) {
        // The store is closed before its folder is removed, and the next Instance() call opens a
        // new one on the empty folder. Without this, values from one case would reach the next.
        engine::Store::CloseInstance();
        std::filesystem::remove_all(store.Path());
        std::filesystem::create_directories(store.Path());
        // The damaged pair has to be stored before the catalogue is made, because the repair
        // happens while it is being built.
        engine::Store::Instance().SetInt(DataLevelController::KEY_LEVEL_CURRENT, c.storedCurrent);
        engine::Store::Instance().SetInt(DataLevelController::KEY_LEVEL_MAX, c.storedMax);
        std::vector<DataMap> maps = Maps({20, 20, 20});
        if (c.starredLevel > 0) {
            // Turns the overall number into a map and a place in it, both from 0: level 9 gives
            // map 0, place 8, and level 21 would give map 1, place 0.
            DataLevel& level = maps[static_cast<std::size_t>((c.starredLevel - 1) / 20)]
                                   .levels[static_cast<std::size_t>((c.starredLevel - 1) % 20)];
            level.Init(maps[static_cast<std::size_t>((c.starredLevel - 1) / 20)].Name());
            level.SetStar(2);
        }
        DataLevelController& catalogue = MakeCatalogueOf(std::move(maps));
        EXPECT_EQ(catalogue.LevelMax(), c.levelMax) << c.storedCurrent << "/" << c.storedMax;
        // The current level ends on the furthest one too, not on its stored value: with 5 and 80
        // stored, both become 60, the last level of the three maps.
        EXPECT_EQ(catalogue.LevelCurrent(), c.levelMax) << c.storedCurrent << "/" << c.storedMax;
        if (c.starredLevel > 0) {
            // The stars set before the catalogue existed must survive the repair.
            EXPECT_EQ(catalogue.GetLevelObject(c.starredLevel)->Star(), 2);
        }
    }
}

} // namespace
