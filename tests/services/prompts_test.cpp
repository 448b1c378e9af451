// The rating prompt and the promoted-game popup: when each is due after a win, and what their buttons do.

#include "engine/core/resources.h"
#include "engine/device/open_url.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/more_games_list.h"
#include "services/qn_push_more_games.h"
#include "services/services_host.h"
#include "services_fixture.h"
#include "tests/engine/net/http_test_support.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/refusing_port.h"
#include "toolkit/menu_anim_control.h"

#include <functional>
#include <string>
#include <vector>

using services::ParseMoreGames;
using services::PushController;
using services::QN_PushMoreGames;
using services::RateController;

namespace services_test {
namespace {

class PromptsTest : public ServicesFixture {
protected:
    // With an empty opener a click on a link starts no browser, and the tests read the "OpenURL"
    // line in the log instead. The setting outlives the fixture, so the destructor puts xdg-open
    // back.
    PromptsTest() { engine::Device::SetUrlOpener(""); } // addresses are only logged
    ~PromptsTest() override { engine::Device::SetUrlOpener("xdg-open"); }
};

// Traced with first level 9 and step 5: levels 7 and 8 are too early, 9 is due, 10 to 13 are wins
// one to four after it, and 14 is the fifth and due. Level 15 begins the next count, and the
// replay of 9 is due again.
TEST_F(PromptsTest, TheRatingPromptComesAtTheFirstLevelThenEveryStepthWinUntilRated) {
    // The defaults: level 9, then every 5th win after it within the run.
    std::vector<bool> due;
    for (int level : {7, 8, 9, 10, 11, 12, 13, 14, 15, 9})
        due.push_back(RateController::CheckShow(level, 9, 5));
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, false, false, true, false, true}));
    RateController::SetIsRated(true);
    EXPECT_EQ(RWPlayerPrefs::GetInt("IsRated", 0), 1);
    // These levels would be due by the rule above, so the refusals can come only from the rating.
    for (int level : {9, 14, 19})
        EXPECT_FALSE(RateController::CheckShow(level, 9, 5)) << "rated: never again";
    RateController::SetIsRated(false);
    // Taking the rating back stores -1, not 0, so it remains distinct from a key that was never
    // written, which reads as the default 0.
    EXPECT_EQ(RWPlayerPrefs::GetInt("IsRated", 0), -1);
}

// Goes through the promotion's states in order: no game, a game counted up to its step, a
// promotion held back by the rating prompt, a game already followed, and then a different game.
// The steps share the static state of PushController, so their order matters.
TEST_F(PromptsTest, ThePromotionFollowsTheRemoteLinkAndNeverOffersAFollowedGameAgain) {
    // No promoted game (the default): never due, and no win is counted.
    Promote("");
    for (int level : {10, 15, 20})
        EXPECT_FALSE(PushController::CheckShow(level, 10, 5));
    EXPECT_EQ(PushController::LevelShowPush, 0);

    QN_PushMoreGames* promo = Promote("https://store.inkguard.invalid/details?id=com.inkguard.pebblestack");
    // The package is taken from the id parameter of the link; it is what marks a game as followed
    // further down.
    EXPECT_EQ(promo->packagePush, "com.inkguard.pebblestack");
    std::vector<bool> due;
    for (int level : {9, 10, 11, 12, 13, 14, 15, 16, 10})
        due.push_back(PushController::CheckShow(level, 10, 5));
    // Level 10, the 5th win after it, and a replay of level 10.
    EXPECT_EQ(due, (std::vector<bool>{false, true, false, false, false, false, true, false, true}));

    // A promotion due while the rating prompt showed comes at the very next win.
    PushController::IsWaitingRate = true;
    // Level 12 is neither the first level nor a fifth win, so the flag alone makes it due. The
    // call also clears the flag, so the delayed promotion is granted once.
    EXPECT_TRUE(PushController::CheckShow(12, 10, 5));
    EXPECT_FALSE(PushController::IsWaitingRate);

    engine::testing::LogCapture log;
    promo->OnDownloadedGame();
    // The mark is stored under the package's own name. It silences this game at level 10, which
    // would otherwise be due, and leaves the next promoted game unaffected.
    EXPECT_EQ(RWPlayerPrefs::GetInt("pushDownloaded_com.inkguard.pebblestack", 0), 1);
    EXPECT_TRUE(log.Contains("OpenURL https://store.inkguard.invalid/details?id=com.inkguard.pebblestack"));
    EXPECT_FALSE(PushController::CheckShow(10, 10, 5));
    Promote("https://store.inkguard.invalid/details?id=com.inkguard.lanternrun");
    EXPECT_TRUE(PushController::CheckShow(10, 10, 5)) << "another game is promoted";
}

// The same object is looked at before and after the reply, so the change has to reach a promotion
// that is already running, without a restart.
TEST_F(PromptsTest, APromotionClearedOnTheServerClearsInTheGame) {
    // The cached document promotes a game; the run starts with it, then the server clears or changes it.
    struct Case {
        const char* link;
        const char* package;
    } cases[] = {
        {"", ""},
        {"https://store.inkguard.invalid/details", ""},
        {"https://store.inkguard.invalid/details?id=com.inkguard.lanternrun", "com.inkguard.lanternrun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        QN_PushMoreGames* promo =
            Promote("https://store.inkguard.invalid/details?id=com.inkguard.pebblestack");
        ASSERT_EQ(promo->packagePush, "com.inkguard.pebblestack");
        // Hands the reply straight to the success callback, as if the server had answered, so no
        // request is needed.
        TQNetWork::NetManager::Instance().CallbackSuccess(
            std::string(R"({"code":"0","msg":"","data":{"ANDROID_Push_LinkGame":")") + c.link + "\"}}");
        EXPECT_EQ(promo->packagePush, c.package);
        // With no package the check answers true, the same as for a game already followed: either
        // way there is nothing to offer. A link without an id ends up in this state, just like an
        // empty one.
        EXPECT_EQ(promo->CheckDownloadedGame(), std::string_view(c.package).empty());
    }
}

// Both entries are well formed and differ in their package. The second carries the id passed as
// the game's own, so it is left out and one entry remains.
TEST_F(PromptsTest, TheOwnGameInTheMoreGamesListIsNeverOffered) {
    auto entries = ParseMoreGames(R"(<moregames>
        <app><link>https://s.invalid/details?id=com.other.one</link><icon>http://i/1.png</icon><name>One</name></app>
        <app><link>https://s.invalid/details?id=com.inkguard.game</link><icon>http://i/2.png</icon><name>Us</name></app>
        </moregames>)",
                                  "com.inkguard.game");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].name, "One");
}

TEST_F(PromptsTest, TheMoreGamesButtonShowsADownloadedIconAndOpensItsGame) {
    engine::testing::LoopbackServer server;
    std::optional<std::string> png =
        engine::Resources::ReadFile(std::string(INK_SOURCE_DIR) + "/assets/MoreGames/icons/lantern-run.png");
    ASSERT_TRUE(png);
    server.Routes().Get("/lantern.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(*png, "image/png");
    });
    server.Start();
    // The services address refuses connections, so no fetched list can replace the one that the
    // test hands over below.
    services::Install({.servicesUrl = support::RefusingServicesUrl(), .withAds = false});
    Run(0.1f);
    QN_PushMoreGames* promo = QN_PushMoreGames::Current();
    ASSERT_NE(promo, nullptr);
    // A list of one entry makes the random pick certain, so the icon and the address that is
    // opened can be named in advance.
    promo->OnListLoaded({{"https://store.inkguard.invalid/details?id=com.inkguard.lanternrun",
                          server.Url("/lantern.png"), "Lantern Run"}});
    auto* icon = engine::GameObject::Create("MoreGamesIcon")->AddComponent<engine::ui::Image>();
    promo->RandomIconMoregame(engine::Ref<engine::ui::Image>(icon));
    ASSERT_TRUE(RunUntil([&] { return icon->sprite != nullptr; }));
    EXPECT_EQ(icon->sprite->PixelSize(), (engine::Vec2{128, 128}));
    engine::testing::LogCapture log;
    promo->OnClickMoreGame();
    EXPECT_TRUE(log.Contains("OpenURL https://store.inkguard.invalid/details?id=com.inkguard.lanternrun"));
    // The rotation ends with the icon it fills.
    engine::Destroy(icon->GetGameObject());
    engine::testing::LogCapture after;
    // Six seconds of game time are longer than the 5 s between two turns of the button's icon, so
    // a rotation that was still alive would have asked for the picture again.
    double until = engine::Time::TimeSinceStart() + 6.0;
    ASSERT_TRUE(RunUntil([&] { return engine::Time::TimeSinceStart() > until; }));
    EXPECT_FALSE(after.Contains("lantern.png")) << "no download for an icon that is gone";
}

// A link that is not http(s), sent by the services server through the remote configuration (the
// promoted game) and the more-games list (the home button), is never opened: one line each, nothing else.
class BadLinkTest : public PromptsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadLinkTest, IsNeverOpenedAndLoggedInOneLine) {
    const std::string link = GetParam();
    engine::testing::LoopbackServer server;
    server.Routes().Get("/api/remote_config.jsp", [&](const httplib::Request&, httplib::Response& res) {
        // The id gives the bad link a package name. Without one nothing would be promoted, and the
        // click would not get as far as the address check.
        engine::Json reply = {{"code", "0"},
                              {"msg", ""},
                              {"data", {{"ANDROID_Push_LinkGame", link + "?id=com.inkguard.trap"}}}};
        res.set_content(reply.dump(), "application/json");
    });
    server.Routes().Get("/more_game/files/android.xml", [&](const httplib::Request&, httplib::Response& res) {
        // The icon is empty, so the entry offers no picture to download and the log stays free for
        // the one line expected.
        res.set_content("<moregames><app><link>" + link +
                            "</link><icon></icon><name>Trap</name></app></moregames>",
                        "text/xml");
    });
    server.Start();
    services::Install({.servicesUrl = server.Url(""), .withAds = false});
    QN_PushMoreGames* promo = QN_PushMoreGames::Current();
    ASSERT_NE(promo, nullptr);
    // The two replies arrive independently: linkPush comes from the configuration and linkApp from
    // the list. Both must be in place before the actions run.
    ASSERT_TRUE(RunUntil([&] { return promo->linkPush.starts_with(link) && !promo->linkApp.empty(); }));
    ASSERT_FALSE(promo->CheckDownloadedGame()) << "the trap is promoted";

    struct Action {
        // Serves twice: as the trace label and as the prefix that the refusal line must start
        // with.
        const char* what;
        std::function<void()> run;
    } actions[] = {
        {"promoted game", [&] { promo->OnDownloadedGame(); }},
        {"more-games link",
         [&] {
             auto* icon = engine::GameObject::Create("MoreGamesIcon")->AddComponent<engine::ui::Image>();
             promo->RandomIconMoregame(engine::Ref<engine::ui::Image>(icon)); // picks the only entry
             promo->OnClickMoreGame();
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.what);
        engine::testing::LogCapture log;
        action.run();
        // Lets a few more frames pass, so that a second line logged late would be caught by the
        // count below.
        Run(0.1f);
        ASSERT_EQ(log.Lines().size(), 1u);
        // The comparison stops at the link without a closing quote, because the promoted game's
        // address goes on with "?id=com.inkguard.trap" while the list's address ends there.
        EXPECT_TRUE(
            log.Lines()[0].starts_with(std::string(action.what) + ": refused a non-http(s) address '" + link))
            << log.Lines()[0];
    }
}

// One address has slashes after its scheme and the other has none, so a check that merely looks
// for "://" would not be enough to pass both.
INSTANTIATE_TEST_SUITE_P(Links, BadLinkTest,
                         ::testing::Values("file:///etc/passwd", "javascript:alert(document.cookie)"));

} // namespace
} // namespace services_test
