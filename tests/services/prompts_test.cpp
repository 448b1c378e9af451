// The rating prompt and the promoted-game popup: when each is due after a win, and what their buttons do.

#include "engine/core/resources.h"
#include "engine/device/open_url.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/item_star_rate.h"
#include "services/more_games_list.h"
#include "services/qn_push_more_games.h"
#include "services/services_host.h"
#include "services/ui_push.h"
#include "services/ui_rate.h"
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
using services::QN_Interface;
using services::QN_PushMoreGames;
using services::RateController;
using services::RemoteConfigData;
using services::RemoteConfigManager;

namespace services_test {
namespace {

class PromptsTest : public ServicesFixture {
protected:
    PromptsTest() { engine::Device::SetUrlOpener(""); } // addresses are only logged
    ~PromptsTest() override {
        engine::Device::SetUrlOpener("xdg-open");
        UIRate::SetMessageHandler({});
    }

    /// The promotion data component with the remote configuration promoting `link`.
    QN_PushMoreGames* Promote(const std::string& link, const std::string& icon = "") {
        RemoteConfigData config;
        config.data.ANDROID_Push_LinkGame = link;
        config.data.ANDROID_Push_LinkIcon = icon;
        config.data.ANDROID_Push_NameGame = "  Pebble Stack ";
        RemoteConfigManager::SetConfig(config);
        if (!QN_PushMoreGames::current)
            engine::GameObject::Create("Promotion")->AddComponent<QN_PushMoreGames>();
        QN_PushMoreGames::current->UpdatePromotion();
        return QN_PushMoreGames::current.Get();
    }
    /// A popup object as the interface documents build it: its animation controller, then the panel.
    template <class Panel> Panel* MakePanel(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<NTool::UI::MenuAnim::MenuAnimControl>();
        return object->AddComponent<Panel>();
    }
    /// Five stars under the rating prompt, each with its lit and dark pictures.
    std::vector<ItemStarRate*> AddStars(UIRate& rate) {
        std::vector<ItemStarRate*> stars;
        for (int id = 1; id <= 5; ++id) {
            engine::GameObject* object = engine::GameObject::Create("Star" + std::to_string(id),
                                                                    &rate.GetGameObject()->GetTransform());
            auto* star = object->AddComponent<ItemStarRate>();
            star->idStar = id;
            star->imgStarOn =
                engine::Ref<engine::GameObject>(engine::GameObject::Create("On", &object->GetTransform()));
            star->imgStarOff =
                engine::Ref<engine::GameObject>(engine::GameObject::Create("Off", &object->GetTransform()));
            rate.itemStars.push_back(engine::Ref<ItemStarRate>(star));
            stars.push_back(star);
        }
        return stars;
    }
    static std::vector<bool> Lit(const std::vector<ItemStarRate*>& stars) {
        std::vector<bool> lit;
        for (ItemStarRate* star : stars)
            lit.push_back(star->imgStarOn->ActiveSelf() && !star->imgStarOff->ActiveSelf());
        return lit;
    }
};

TEST_F(PromptsTest, TheRatingPromptComesAtTheFirstLevelThenEveryStepthWinUntilRated) {
    // The defaults: level 9, then every 5th win after it within the run.
    std::vector<bool> due;
    for (int level : {7, 8, 9, 10, 11, 12, 13, 14, 15, 9})
        due.push_back(RateController::CheckShow(level, 9, 5));
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, false, false, true, false, true}));
    RateController::SetIsRated(true);
    EXPECT_EQ(RWPlayerPrefs::GetInt("IsRated", 0), 1);
    for (int level : {9, 14, 19})
        EXPECT_FALSE(RateController::CheckShow(level, 9, 5)) << "rated: never again";
    RateController::SetIsRated(false);
    EXPECT_EQ(RWPlayerPrefs::GetInt("IsRated", 0), -1);
}

TEST_F(PromptsTest, ThePromotionFollowsTheRemoteLinkAndNeverOffersAFollowedGameAgain) {
    // No promoted game (the default): never due, and no win is counted.
    Promote("");
    for (int level : {10, 15, 20})
        EXPECT_FALSE(PushController::CheckShow(level, 10, 5));
    EXPECT_EQ(PushController::LevelShowPush, 0);

    QN_PushMoreGames* promo = Promote("https://store.inkguard.invalid/details?id=com.inkguard.pebblestack");
    EXPECT_EQ(promo->packagePush, "com.inkguard.pebblestack");
    std::vector<bool> due;
    for (int level : {9, 10, 11, 12, 13, 14, 15, 16, 10})
        due.push_back(PushController::CheckShow(level, 10, 5));
    // Level 10, the 5th win after it, and a replay of level 10.
    EXPECT_EQ(due, (std::vector<bool>{false, true, false, false, false, false, true, false, true}));

    // A promotion due while the rating prompt showed comes at the very next win.
    PushController::IsWaitingRate = true;
    EXPECT_TRUE(PushController::CheckShow(12, 10, 5));
    EXPECT_FALSE(PushController::IsWaitingRate);

    engine::testing::LogCapture log;
    promo->OnDownloadedGame();
    EXPECT_EQ(RWPlayerPrefs::GetInt("pushDownloaded_com.inkguard.pebblestack", 0), 1);
    EXPECT_TRUE(log.Contains("OpenURL https://store.inkguard.invalid/details?id=com.inkguard.pebblestack"));
    EXPECT_FALSE(PushController::CheckShow(10, 10, 5));
    Promote("https://store.inkguard.invalid/details?id=com.inkguard.lanternrun");
    EXPECT_TRUE(PushController::CheckShow(10, 10, 5)) << "another game is promoted";
}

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

TEST_F(PromptsTest, AStarIsTheRatingThreeThanksFiveAlsoOpensTheStoreAndClosingIsNoRating) {
    services::Install({.servicesUrl = support::RefusingServicesUrl(), .withAds = false});
    std::vector<std::pair<std::string, std::string>> messages;
    UIRate::SetMessageHandler(
        [&](const std::string& t, const std::string& d) { messages.emplace_back(t, d); });
    UIRate* rate = MakePanel<UIRate>("UIRate");
    std::vector<ItemStarRate*> stars = AddStars(*rate);
    int closed = 0;

    struct Case {
        int star; // 0: the close button
        bool rated, store;
    } cases[] = {{0, false, false}, {3, true, false}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("star " + std::to_string(c.star));
        RateController::SetIsRated(false);
        messages.clear();
        closed = 0;
        rate->Show({}, 0, {}, [&] { ++closed; });
        Run(0.1f);
        EXPECT_EQ(Lit(stars), (std::vector<bool>{true, true, true, true, false})) << "opens with four lit";
        EXPECT_FALSE(QN_Interface::current->IsShowAOA()) << "no app-open advertisement meanwhile";
        engine::testing::LogCapture log;
        if (c.star == 0) {
            rate->Hide();
        } else {
            stars[static_cast<std::size_t>(c.star - 1)]->OnClick();
            std::vector<bool> lit(5, false);
            for (int i = 0; i < c.star; ++i)
                lit[static_cast<std::size_t>(i)] = true;
            EXPECT_EQ(Lit(stars), lit) << "stars 1..k light";
        }
        Run(1.0f);
        EXPECT_EQ(closed, 1) << "the win goes on";
        EXPECT_EQ(RateController::IsRated(), c.rated);
        EXPECT_EQ(messages.size(), c.rated ? 1u : 0u);
        if (c.rated) {
            EXPECT_EQ(messages[0].second, "THANK YOU FOR YOUR RATING!");
        }
        EXPECT_EQ(log.Contains("OpenURL https://store.inkguard.invalid/details?id="), c.store);
        Run(6.0f); // the app-open hold and the rating flow's flag run out
        EXPECT_TRUE(QN_Interface::current->IsShowAOA());
        EXPECT_FALSE(QN_Interface::current->isRateProgress);
    }
}

TEST_F(PromptsTest, ThePromotionPopupShowsTheDownloadedIconAndNameAndDownloadFollowsIt) {
    engine::testing::LoopbackServer server;
    std::optional<std::string> png =
        engine::Resources::ReadFile(std::string(INK_SOURCE_DIR) + "/assets/MoreGames/icons/pebble-stack.png");
    ASSERT_TRUE(png);
    server.Routes().Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(*png, "image/png");
    });
    server.Start();
    services::Install({.servicesUrl = support::RefusingServicesUrl(), .withAds = false});
    Promote("https://store.inkguard.invalid/details?id=com.inkguard.pebblestack", server.Url("/icon.png"));
    UIPush* push = MakePanel<UIPush>("UIPush");
    auto* icon = engine::GameObject::Create("Icon", &push->GetGameObject()->GetTransform())
                     ->AddComponent<engine::ui::Image>();
    auto* name = engine::GameObject::Create("Name", &push->GetGameObject()->GetTransform())
                     ->AddComponent<engine::ui::Text>();
    auto* download = engine::GameObject::Create("Download", &push->GetGameObject()->GetTransform())
                         ->AddComponent<engine::ui::Button>();
    push->imgIcon = engine::Ref<engine::ui::Image>(icon);
    push->txtName = engine::Ref<engine::ui::Text>(name);
    push->btnDownload = engine::Ref<engine::ui::Button>(download);
    int closed = 0;
    push->Show({}, 0, {}, [&] { ++closed; });
    ASSERT_TRUE(RunUntil([&] { return icon->sprite != nullptr; }));
    EXPECT_EQ(icon->sprite->PixelSize(), (engine::Vec2{128, 128}));
    EXPECT_EQ(name->text, "PEBBLE STACK");
    engine::testing::LogCapture log;
    download->onClick.Invoke();
    Run(1.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(RWPlayerPrefs::GetInt("pushDownloaded_com.inkguard.pebblestack", 0), 1);
    EXPECT_TRUE(log.Contains("OpenURL https://store.inkguard.invalid/details?id=com.inkguard.pebblestack"));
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
    services::Install({.servicesUrl = support::RefusingServicesUrl(), .withAds = false});
    Run(0.1f);
    QN_PushMoreGames* promo = QN_PushMoreGames::current.Get();
    ASSERT_NE(promo, nullptr);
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
        engine::Json reply = {{"code", "0"},
                              {"msg", ""},
                              {"data", {{"ANDROID_Push_LinkGame", link + "?id=com.inkguard.trap"}}}};
        res.set_content(reply.dump(), "application/json");
    });
    server.Routes().Get("/more_game/files/android.xml", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("<moregames><app><link>" + link +
                            "</link><icon></icon><name>Trap</name></app></moregames>",
                        "text/xml");
    });
    server.Start();
    services::Install({.servicesUrl = server.Url(""), .withAds = false});
    QN_PushMoreGames* promo = QN_PushMoreGames::current.Get();
    ASSERT_NE(promo, nullptr);
    ASSERT_TRUE(RunUntil([&] { return promo->linkPush.starts_with(link) && !promo->linkApp.empty(); }));
    ASSERT_FALSE(promo->CheckDownloadedGame()) << "the trap is promoted";

    struct Action {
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
        Run(0.1f);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(
            log.Lines()[0].starts_with(std::string(action.what) + ": refused a non-http(s) address '" + link))
            << log.Lines()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Links, BadLinkTest,
                         ::testing::Values("file:///etc/passwd", "javascript:alert(document.cookie)"));

} // namespace
} // namespace services_test
