// The skin catalogue: the equipped skin across starts, the star goal (over the shipped requirements), the
// shop's lists and equipping.

#include "collection_fixture.h"

#include "toolkit/rw_player_prefs.h"

using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::collection::DOG_ADS_STATUS;
using game::collection::DOG_TYPE;

using namespace collection_test;
using RW::Tools::RWPlayerPrefs;
using ::testing::ElementsAre;
using ::testing::Pair;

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
    // The stored goal still names a skin (the first, a free one): no win offers it.
    EXPECT_EQ(dog.ReachStarGoal(60, dog.SkinShow()), nullptr);
}

/// The star goals of the shipped catalogue, as the win screen meets them: the game manager chooses the
/// first at start, and each win checks the new total against the goal of the level.
class ShippedStarGoals : public CollectionTest {
protected:
    /// The shipped catalogue with the first `reached` goals reached on earlier wins.
    DataDog& Reached(int reached) {
        DataDog& dog = MakeDog(ShippedSkins());
        dog.NextSkinShow();
        for (int i = 0; i < reached; ++i)
            EXPECT_NE(dog.ReachStarGoal(dog.SkinShow()->Star(), dog.SkinShow()), nullptr) << i;
        return dog;
    }
    static std::string NameOf(const DataDogSkin* skin) { return skin ? skin->Name() : "<none>"; }
};

TEST_F(ShippedStarGoals, EachGoalIsOfferedFromItsRequirementOnOneAWinAndTheLastIsNotOfferedTwice) {
    {
        std::vector<std::pair<std::string, int>> goals;
        for (DataDogSkin* skin : MakeDog(ShippedSkins()).SkinsUnlockStarSort())
            goals.emplace_back(skin->Name(), skin->Star());
        ASSERT_THAT(goals, ElementsAre(Pair("husky", 5), Pair("golden", 15), Pair("choco", 30)))
            << "the table below follows the shipped requirements";
    }
    struct Case {
        int reached;   // goals reached on earlier wins
        int starCount; // the total after this win
        const char* offered;
        const char* goal; // the goal afterwards (SkinShow)
        const char* next; // what the next choice gives (NextSkinShow)
    };
    for (Case c : {Case{0, 0, "<none>", "husky", "husky"}, Case{0, 4, "<none>", "husky", "husky"},
                   Case{0, 5, "husky", "golden", "golden"}, Case{0, 6, "husky", "golden", "golden"},
                   // One win offers one skin: a total past two requirements reaches the cheaper one.
                   Case{0, 31, "husky", "golden", "golden"}, Case{1, 14, "<none>", "golden", "golden"},
                   Case{1, 15, "golden", "choco", "choco"}, Case{1, 16, "golden", "choco", "choco"},
                   Case{2, 29, "<none>", "choco", "choco"}, Case{2, 30, "choco", "choco", "<none>"},
                   Case{2, 31, "choco", "choco", "<none>"},
                   // Every goal reached: the last stays shown and later wins offer nothing.
                   Case{3, 30, "<none>", "choco", "<none>"}, Case{3, 99, "<none>", "choco", "<none>"}}) {
        RWPlayerPrefs::DeleteAll();
        DataDog& dog = Reached(c.reached);
        const std::string name =
            std::to_string(c.reached) + " reached, " + std::to_string(c.starCount) + " stars";
        DataDogSkin* offered = dog.ReachStarGoal(c.starCount, dog.SkinShow());
        EXPECT_EQ(NameOf(offered), c.offered) << name;
        EXPECT_EQ(NameOf(dog.SkinShow()), c.goal) << name;
        EXPECT_EQ(NameOf(dog.NextSkinShow()), c.next) << name;
        // A reached skin waits to be claimed: reaching owns nothing.
        EXPECT_TRUE(!offered || offered->IsWatchAds()) << name;
        for (DataDogSkin* skin : dog.SkinsUnlockStarSort())
            EXPECT_FALSE(skin->Own()) << name << ": " << skin->Name();
    }
}

TEST_F(ShippedStarGoals, AGoalClaimedInTheShopBeforeAWinReachedItIsNotOfferedAgain) {
    struct Case {
        int starCount;
        const char* offered;
        const char* goal;
    };
    // A skipped level lifts the total to the husky's 5 without a win screen; the shop then claims it.
    for (Case c : {Case{6, "<none>", "golden"}, Case{15, "golden", "choco"}}) {
        RWPlayerPrefs::DeleteAll();
        DataDog& dog = Reached(0);
        DataDogSkin* husky = dog.SkinShow();
        ASSERT_EQ(NameOf(husky), "husky");
        husky->Buy();
        EXPECT_EQ(NameOf(dog.ReachStarGoal(c.starCount, husky)), c.offered) << c.starCount;
        EXPECT_EQ(NameOf(dog.SkinShow()), c.goal) << c.starCount;
    }
}

TEST_F(ShippedStarGoals, AGoalStoredBeyondAShrunkCatalogueIsNoGoalUntilTheNextChoice) {
    struct Case {
        std::size_t kept; // skins left of the shipped catalogue, from the front
        int reached;      // star skins reached before the update
        const char* next;
        int index; // the stored goal after the choice
    };
    // The goal was stored as choco, index 5 of the shipped catalogue; an update then dropped it.
    for (Case c : {Case{5, 0, "husky", 3}, Case{4, 0, "husky", 3}, Case{5, 1, "golden", 4},
                   Case{5, 2, "<none>", 5}, Case{3, 0, "<none>", 5}}) {
        RWPlayerPrefs::DeleteAll();
        RWPlayerPrefs::SetInt("Brizzolan/DogSkinShow", 5);
        std::vector<DataDogSkin> skins = ShippedSkins();
        ASSERT_GE(skins.size(), c.kept);
        skins.resize(c.kept);
        DataDog& dog = MakeDog(std::move(skins));
        const std::string name = std::to_string(c.kept) + " kept, " + std::to_string(c.reached) + " reached";
        for (int i = 0; i < c.reached; ++i)
            dog.SkinsUnlockStarSort()[static_cast<std::size_t>(i)]->WatchAdsActive();
        EXPECT_EQ(dog.SkinShow(), nullptr) << name;
        EXPECT_EQ(dog.ReachStarGoal(99, dog.SkinShow()), nullptr) << name;
        EXPECT_EQ(NameOf(dog.NextSkinShow()), c.next) << name;
        EXPECT_EQ(dog.IndexSkinShow(), c.index) << name;
    }
}

} // namespace
