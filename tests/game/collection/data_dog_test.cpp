// The skin catalogue: the equipped skin across starts, the star goal, the shop's lists and equipping.

#include "collection_fixture.h"

#include "toolkit/rw_player_prefs.h"

using namespace collection_test;
using RW::Tools::RWPlayerPrefs;
using ::testing::ElementsAre;

namespace {

TEST_F(CollectionTest, AFreshInstallKeepsTheFirstOwnedSkinEquipped) {
    DataDog& dog = MakeDog({FreeSkin("A", true), StarSkin("x", 5), StarSkin("y", 9), FreeSkin("B", true)});
    EXPECT_EQ(dog.IndexSkinCurrent(), 0);
    EXPECT_EQ(dog.SkinCurrent()->Name(), "A");
    EXPECT_EQ(DataDog::GetPathDog(), "Dogs/A");
}

TEST_F(CollectionTest, AStoredSkinThatIsNotOwnedOrGoneGivesWayToTheLastOwnedOne) {
    struct Case {
        int stored;
        int expected;
    };
    // Owned skins sit at 0 and 2; 5 names an unowned skin, 9 lies beyond a catalogue that shrank.
    for (Case c : {Case{5, 2}, Case{9, 2}, Case{-3, 2}, Case{0, 0}, Case{2, 2}}) {
        RWPlayerPrefs::DeleteAll();
        RWPlayerPrefs::SetInt("Brizzolan/DogSkin", c.stored);
        DataDog& dog = MakeDog({FreeSkin("A", true), StarSkin("s1", 5), FreeSkin("C", true),
                                StarSkin("s2", 7), FreeSkin("D"), FreeSkin("E")});
        EXPECT_EQ(dog.IndexSkinCurrent(), c.expected) << "stored " << c.stored;
    }
}

TEST_F(CollectionTest, WithNoSkinOwnedTheStoredIndexStaysAndNoDogIsSpawned) {
    RWPlayerPrefs::SetInt("Brizzolan/DogSkin", 7);
    DataDog& dog = MakeDog({StarSkin("a", 3), StarSkin("b", 4)});
    EXPECT_EQ(dog.IndexSkinCurrent(), 7);
    EXPECT_EQ(dog.SkinCurrent(), nullptr);
    EXPECT_EQ(DataDog::GetPathDog(), "");
}

TEST_F(CollectionTest, AnEmptyCatalogueWarnsAndGivesNoPaths) {
    DataDog& dog = MakeDog({});
    EXPECT_EQ(dog.SkinCurrent(), nullptr);
    EXPECT_EQ(DataDog::GetPathDog(), "");
    EXPECT_EQ(DataDog::GetPathDogShop(nullptr), "");
    EXPECT_EQ(dog.NextSkinShow(), nullptr);
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Warning), 1u);
}

TEST_F(CollectionTest, StarSkinsSortByStarsAndTheGoalSkipsOwnedAndActivatedOnes) {
    DataDog& dog = MakeDog({FreeSkin("F", true), StarSkin("S1", 30), StarSkin("S2", 10), StarSkin("S3", 10)});
    EXPECT_THAT(Names(dog.SkinsUnlockStarSort()), ElementsAre("S2", "S3", "S1"));
    EXPECT_EQ(dog.NextSkinShow()->Name(), "S2");
    EXPECT_EQ(dog.IndexSkinShow(), 2);
    dog.GetSkin(2)->Buy();
    dog.GetSkin(3)->WatchAdsActive();
    EXPECT_EQ(dog.NextSkinShow()->Name(), "S1");
    EXPECT_EQ(dog.IndexSkinShow(), 1);
    EXPECT_THAT(Names(dog.GetAllUnlockStarSkin()), ElementsAre("S2", "S3", "S1"));
}

TEST_F(CollectionTest, TheGoalMovesOnSkinBySkinAndStaysOnTheLastWhenAllAreReached) {
    DataDog& dog = MakeDog({FreeSkin("F", true), StarSkin("a", 5), StarSkin("b", 15), StarSkin("c", 30)});
    std::vector<std::string> goals;
    // What the win screen does each time the count reaches the goal: activate it, pick the next one.
    for (int round = 0; round < 4; ++round) {
        DataDogSkin* goal = dog.NextSkinShow();
        goals.push_back(goal ? goal->Name() : "<none>");
        if (goal) goal->WatchAdsActive();
    }
    EXPECT_THAT(goals, ElementsAre("a", "b", "c", "<none>"));
    EXPECT_EQ(dog.SkinShow()->Name(), "c"); // the last goal stays shown
}

TEST_F(CollectionTest, AStoredGoalBeyondAShrunkCatalogueIsNoSkinUntilTheNextChoice) {
    RWPlayerPrefs::SetInt("Brizzolan/DogSkinShow", 8);
    DataDog& dog = MakeDog({FreeSkin("F", true), StarSkin("a", 5)});
    EXPECT_EQ(dog.SkinShow(), nullptr);
    EXPECT_EQ(dog.NextSkinShow()->Name(), "a");
    EXPECT_EQ(dog.IndexSkinShow(), 1);
}

TEST_F(CollectionTest, ShopListsPutOwnedSkinsFirstAndKeepCatalogueOrder) {
    DataDog& dog = MakeDog({FreeSkin("f1"), FreeSkin("f2", true), StarSkin("s1", 20), StarSkin("s2", 10),
                            StarSkin("s3", 10), GiftSkin("g3", 3), GiftSkin("g1", 1), GiftSkin("g2", 2)});
    dog.GetSkin(4)->Buy();            // s3
    dog.GetSkin(2)->Buy();            // s1
    dog.GetSkin(3)->WatchAdsActive(); // s2
    dog.GetSkin(7)->Buy();            // g2
    EXPECT_THAT(Names(dog.GetAllFreeSkin()), ElementsAre("f2", "f1"));
    // Two owned star skins are both in the owned group, by stars.
    EXPECT_THAT(Names(dog.GetAllUnlockStarSkin()), ElementsAre("s3", "s1", "s2"));
    EXPECT_THAT(Names(dog.GetAllEventSkin()), ElementsAre("g2", "g3", "g1"));
    EXPECT_THAT(Names(dog.GetAllEventDailyGiftSkin()), ElementsAre("g1", "g2", "g3"));
    EXPECT_TRUE(dog.GetAllSkin(static_cast<DOG_TYPE>(7)).empty());
}

TEST_F(CollectionTest, WatchAdsDependsOnTheKindOfSkin) {
    DataDog& dog = MakeDog({FreeSkin("f"), StarSkin("s", 4), GiftSkin("free gift", 1),
                            GiftSkin("paid gift", 2, DOG_ADS_STATUS::SHOW_ADS)});
    for (int i = 0; i < dog.Count(); ++i)
        dog.GetSkin(i)->SetIsWatchAds(true);
    EXPECT_TRUE(dog.GetSkin(0)->IsWatchAds());
    EXPECT_TRUE(dog.GetSkin(1)->IsWatchAds());
    EXPECT_FALSE(dog.GetSkin(2)->IsWatchAds()); // a free daily gift never is, whatever is stored
    EXPECT_TRUE(dog.GetSkin(3)->IsWatchAds());
    RWPlayerPrefs::DeleteAll();
    EXPECT_TRUE(dog.GetSkin(0)->IsWatchAds());
    EXPECT_FALSE(dog.GetSkin(1)->IsWatchAds());
}

TEST_F(CollectionTest, OwnershipAndTheAdvertisementUnlockSurviveARestart) {
    {
        DataDog& dog = MakeDog({FreeSkin("A", true), StarSkin("s", 5), FreeSkin("f")});
        dog.GetSkin(1)->WatchAdsActive(); // not flushed by itself
        dog.GetSkin(2)->Buy();            // flushed at once, the unlock with it
        EXPECT_EQ(RWPlayerPrefs::GetInt("Dog.Skin.f.Own"), 1);
    }
    store.Restart();
    DataDog& again = MakeDog({FreeSkin("A", true), StarSkin("s", 5), FreeSkin("f")});
    EXPECT_TRUE(again.GetSkin(1)->IsWatchAds());
    EXPECT_FALSE(again.GetSkin(1)->Own());
    EXPECT_TRUE(again.GetSkin(2)->Own());
    // One rewarded video activates the unlock; later ones change nothing.
    again.GetSkin(1)->WatchAdsActive();
    EXPECT_TRUE(again.GetSkin(1)->IsWatchAds());
    EXPECT_FALSE(again.GetSkin(1)->Own());
}

TEST_F(CollectionTest, OnlyOwnedSkinsCanBeEquipped) {
    DataDog& dog = MakeDog({FreeSkin("A", true), FreeSkin("B"), FreeSkin("C", true)});
    EXPECT_EQ(dog.ChangeSkin(1), 0);
    EXPECT_EQ(dog.ChangeSkin(dog.GetSkin(2)), 2);
    EXPECT_EQ(dog.IndexSkinCurrent(), 2);
    EXPECT_EQ(dog.ChangeSkin(nullptr), 2);
    EXPECT_EQ(dog.ChangeSkin(17), 2);
    DataDogSkin stranger = FreeSkin("A", true);
    stranger.Init();
    EXPECT_EQ(dog.GetSkin(&stranger), -1);
    EXPECT_EQ(dog.ChangeSkin(&stranger), 2);
    EXPECT_EQ(DataDog::GetPathDog(), "Dogs/C");
    EXPECT_EQ(DataDog::GetPathDogShop(dog.GetSkin(1)), "Dogs/Shop/B");
}

TEST_F(CollectionTest, TheDeveloperSwitchOwnsEverySkinAndLeavesNoGoal) {
    DataDog& dog = MakeDog({FreeSkin("A", true), StarSkin("s", 5), GiftSkin("g", 1)});
    dog.HackAllSkin();
    for (int i = 0; i < dog.Count(); ++i)
        EXPECT_TRUE(dog.GetSkin(i)->Own()) << i;
    EXPECT_EQ(dog.NextSkinShow(), nullptr);
}

} // namespace

namespace {

TEST_F(CollectionTest, TheWinScreenOffersTheGoalExactlyWhenTheCountReachesIt) {
    struct Case {
        int starCount;
        bool offered;
    };
    for (Case c : {Case{0, false}, Case{9, false}, Case{10, true}, Case{11, true}, Case{60, true}}) {
        RWPlayerPrefs::DeleteAll();
        DataDog& dog = MakeDog({FreeSkin("F", true), StarSkin("ten", 10), StarSkin("twenty", 20)});
        DataDogSkin* goal = dog.NextSkinShow();
        DataDogSkin* offered = dog.ReachStarGoal(c.starCount, goal);
        EXPECT_EQ(offered != nullptr, c.offered) << c.starCount << " stars";
        // Reached: the goal moves on and the skin waits to be claimed; not reached: nothing changes.
        EXPECT_EQ(dog.SkinShow()->Name(), c.offered ? "twenty" : "ten") << c.starCount;
        EXPECT_FALSE(dog.GetSkin(1)->Own());
        EXPECT_EQ(dog.GetSkin(1)->IsWatchAds(), c.offered);
    }
}

} // namespace
