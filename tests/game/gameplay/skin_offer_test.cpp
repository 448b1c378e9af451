// The dog collection in the play scene: the win screen offers the star goal skin exactly when the new
// total reaches it, the offer's claim hands over to the reward popup, and a level spawns the equipped dog.

#include "engine/anim/skeleton_animation.h"
#include "game/collection/data_dog.h"
#include "game/collection/ui_get_skin.h"
#include "game/collection/ui_reward_skin.h"
#include "game/gameplay/ui_win.h"
#include "game/progression/system_variables.h"
#include "tests/support/gameplay_fixture.h"
#include "toolkit/rw_player_prefs.h"

#include <algorithm>
#include <functional>

using game::actors::GAME_STATE;
using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::collection::UIGetSkin;
using game::collection::UIRewardSkin;
using game::gameplay::UIWin;

namespace game_test {
namespace {

class SkinOffer : public GameplayFixture {
protected:
    static DataDog& Dogs() { return *DataDog::Instance(); }
    UIWin* Win() { return Controller()->uiWin.Get(); }
    /// Gives levels 1.. their stars so the total is `total` (3 per level, the rest on the last one).
    void SetStarTotal(int total) {
        for (int level = 1; total > 0; ++level) {
            Catalogue().GetLevelObject(level)->SetStar(std::min(3, total));
            total -= 3;
        }
    }
    /// Opens the win screen's information for a win that lifts the total from `before` to `after`.
    void Win(int before, int after) {
        SetStarTotal(after);
        Controller()->Session().SetGameState(GAME_STATE::WIN);
        ASSERT_TRUE(FramesUntil([&] { return Win()->IsShow(); }, 200));
        Win()->popupInformation->Show(after - before, before, Dogs().SkinShow());
    }
    static bool Offered() { return UIGetSkin::Current() && UIGetSkin::Current()->IsShow(); }
    static DataDogSkin* Husky() { return Dogs().GetSkin(3); }
};

TEST_F(SkinOffer, TheOfferAppearsExactlyWhenTheCountReachesTheGoal) {
    struct Case {
        int before, after;
        bool offered;
    };
    // The first star goal is the husky at 5 stars.
    for (Case c :
         {Case{0, 3, false}, Case{3, 4, false}, Case{3, 5, true}, Case{4, 6, true}, Case{5, 6, false}}) {
        ASSERT_TRUE(StartAt(1));
        RW::Tools::RWPlayerPrefs::DeleteAll();
        if (c.before >= 5) Husky()->WatchAdsActive(); // reached on an earlier win
        Dogs().NextSkinShow();
        Win(c.before, c.after);
        FramesUntil([] { return Offered(); }, 60);
        EXPECT_EQ(Offered(), c.offered) << c.before << " → " << c.after;
        EXPECT_EQ(Dogs().SkinShow()->Name(), c.after >= 5 ? "golden" : "husky") << c.after;
        EXPECT_FALSE(Husky()->Own());
        if (Offered()) UIGetSkin::Current()->Hide();
        FramesUntil([] { return !Offered(); }, 60);
    }
}

TEST_F(SkinOffer, ClosingTheOfferContinuesTheWinScreenWithoutTheSkin) {
    ASSERT_TRUE(StartAt(1));
    Dogs().NextSkinShow();
    Win(3, 6);
    ASSERT_TRUE(FramesUntil([] { return Offered(); }, 60));
    EXPECT_EQ(UIGetSkin::Current()->txtSkinName->text, "HUSKY");
    auto* picture =
        UIGetSkin::Current()->dogAnimShow->GetGameObject()->GetComponent<engine::anim::SkeletonGraphic>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->initialSkin, "husky"); // the dog wears the offered skin
    UIGetSkin::Current()->Hide();
    EXPECT_TRUE(FramesUntil([&] { return Win()->IsShow() && !Offered(); }, 120));
    EXPECT_FALSE(Husky()->Own());
    EXPECT_TRUE(Husky()->IsWatchAds()); // claimable later in the shop
}

TEST_F(SkinOffer, AClaimedOfferOwnsTheSkinAndUseInTheRewardPopupPutsItOn) {
    ASSERT_TRUE(StartAt(1));
    GrantRewards();
    Dogs().NextSkinShow();
    Win(3, 5);
    ASSERT_TRUE(FramesUntil([] { return Offered(); }, 60));
    UIGetSkin::Current()->OnClaimClick();
    EXPECT_TRUE(Husky()->Own());
    UIRewardSkin* reward = UIRewardSkin::Current();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return reward->IsShow(); }, 60));
    EXPECT_EQ(reward->Skin(), Husky());
    reward->OnUseClick();
    EXPECT_EQ(Dogs().SkinCurrent(), Husky());
    EXPECT_TRUE(FramesUntil([&] { return !reward->IsShow() && Win()->IsShow(); }, 120));
}

TEST_F(SkinOffer, TheNextLevelSpawnsTheEquippedSkinsDog) {
    ASSERT_TRUE(StartAt(1));
    DataDogSkin* beagle = Dogs().GetSkin(6);
    ASSERT_EQ(beagle->Name(), "beagle");
    beagle->Buy();
    ASSERT_EQ(Dogs().ChangeSkin(beagle), 6);
    ASSERT_TRUE(StartAt(2));
    engine::GameObject* dog = Controller()->Session().RandomDog();
    ASSERT_NE(dog, nullptr);
    auto* skeleton = dog->GetComponentInChildren<engine::anim::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->initialSkin, "beagle");
}

} // namespace
} // namespace game_test
