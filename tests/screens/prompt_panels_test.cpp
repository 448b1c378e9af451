// The rating prompt's stars and the promoted-game popup in process: what a tap on each does, what the
// popup shows once its icon has downloaded.

#include "engine/core/resources.h"
#include "engine/device/open_url.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/item_star_rate.h"
#include "screens/ui_push.h"
#include "screens/ui_rate.h"
#include "services/qn_interface.h"
#include "services/services_host.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/services/services_fixture.h"
#include "tests/support/refusing_port.h"
#include "toolkit/menu_anim_control.h"
#include "toolkit/message_presenter.h"

#include <string>
#include <utility>
#include <vector>

using services::QN_Interface;
using services::RateController;

namespace screens {
namespace {

using services_test::RWPlayerPrefs;

// Builds the rating prompt and the promotion popup from bare objects, without loading a scene, and
// follows a tap to its effects: lit stars, a message, stored flags, a logged address and the close
// callback. Each test installs the services first, without advertisements, then makes its panel,
// ties the children to the panel's fields and shows it. Time passes only while the test runs it,
// so closing and timed holds are checked after a run of suitable length. The address opener
// belongs to the whole process, so the destructor puts it back.
class PromptPanels : public services_test::ServicesFixture {
protected:
    PromptPanels() { engine::Device::SetUrlOpener(""); } // addresses are only logged
    ~PromptPanels() override { engine::Device::SetUrlOpener("xdg-open"); }

    /// A popup object as the interface documents build it: its animation controller, then the panel.
    template <class Panel> Panel* MakePanel(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<NTool::UI::MenuAnim::MenuAnimControl>();
        return object->AddComponent<Panel>();
    }
    /// Five stars under the rating prompt, each with its lit and dark pictures.
    std::vector<ItemStarRate*> AddStars(UIRate& rate) {
        std::vector<ItemStarRate*> stars;
        // Ids count from 1 while the lists count from 0: star 3 is stars[2] here and in the
        // prompt's own list.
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
    // A star counts as lit only when its two pictures agree, On shown and Off hidden; with both
    // shown or both hidden it reads as dark.
    static std::vector<bool> Lit(const std::vector<ItemStarRate*>& stars) {
        std::vector<bool> lit;
        for (ItemStarRate* star : stars)
            lit.push_back(star->imgStarOn->ActiveSelf() && !star->imgStarOff->ActiveSelf());
        return lit;
    }
};

TEST_F(PromptPanels, AStarIsTheRatingThreeThanksFiveAlsoOpensTheStoreAndClosingIsNoRating) {
    services::Install({.servicesUrl = support::RefusingServicesUrl(), .withAds = false});
    struct Messages final : support::InstalledFake<toolkit::MessagePresenter> {
        void ShowMessage(const std::string& title, const std::string& text) override {
            shown.emplace_back(title, text);
        }
        std::vector<std::pair<std::string, std::string>> shown;
    } presenter;
    // An alias of the presenter's own record, so clearing it between cases empties what the
    // presenter has collected.
    std::vector<std::pair<std::string, std::string>>& messages = presenter.shown;
    UIRate* rate = MakePanel<UIRate>("UIRate");
    std::vector<ItemStarRate*> stars = AddStars(*rate);
    int closed = 0;

    // Star 0 closes without a rating, message or store page. Star 3 lights {on, on, on, off, off},
    // thanks and stores the rating, but opens no store. Star 5 does all of that and opens the
    // store.
    struct Case {
        int star; // 0: the close button
        bool rated, store;
    } cases[] = {{0, false, false}, {3, true, false}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("star " + std::to_string(c.star));
        // The panel, the presenter and the rated flag outlive a case; without these resets star 5
        // would start with the rating star 3 left behind.
        RateController::SetIsRated(false);
        messages.clear();
        closed = 0;
        rate->Show({}, 0, {}, [&] { ++closed; });
        Run(0.1f);
        EXPECT_EQ(Lit(stars), (std::vector<bool>{true, true, true, true, false})) << "opens with four lit";
        EXPECT_FALSE(QN_Interface::Current()->IsShowAOA()) << "no app-open advertisement meanwhile";
        // Created anew for each case and after Show, so only lines logged from the tap onwards can
        // answer the store check below.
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
        // Exactly one call: 0 would leave the caller waiting, 2 would make it go on twice.
        EXPECT_EQ(closed, 1) << "the win goes on";
        EXPECT_EQ(RateController::IsRated(), c.rated);
        EXPECT_EQ(messages.size(), c.rated ? 1u : 0u);
        if (c.rated) {
            EXPECT_EQ(messages[0].second, "THANK YOU FOR YOUR RATING!");
        }
        EXPECT_EQ(log.Contains("OpenURL https://store.inkguard.invalid/details?id="), c.store);
        // The wait also separates the cases: the next one starts with neither the hold nor the
        // flag of this one in force.
        Run(6.0f); // the app-open hold and the rating flow's flag run out
        EXPECT_TRUE(QN_Interface::Current()->IsShowAOA());
        EXPECT_FALSE(QN_Interface::Current()->isRateProgress);
    }
}

TEST_F(PromptPanels, ThePromotionPopupShowsTheDownloadedIconAndNameAndDownloadFollowsIt) {
    engine::testing::LoopbackServer server;
    std::optional<std::string> png =
        engine::Resources::ReadFile(std::string(INK_SOURCE_DIR) + "/assets/MoreGames/icons/pebble-stack.png");
    ASSERT_TRUE(png);
    server.Routes().Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(*png, "image/png");
    });
    // The route is in place before the server starts, so the popup's first request for the icon
    // already finds it.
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
    // The fields are set before Show, so the popup has its picture, name and button from the
    // moment it opens.
    push->imgIcon = engine::Ref<engine::ui::Image>(icon);
    push->txtName = engine::Ref<engine::ui::Text>(name);
    push->btnDownload = engine::Ref<engine::ui::Button>(download);
    int closed = 0;
    push->Show({}, 0, {}, [&] { ++closed; });
    // The icon arrives over HTTP at no fixed frame, so the test waits for the sprite itself.
    // ASSERT is needed because the next line dereferences it.
    ASSERT_TRUE(RunUntil([&] { return icon->sprite != nullptr; }));
    EXPECT_EQ(icon->sprite->PixelSize(), (engine::Vec2{128, 128}));
    EXPECT_EQ(name->text, "PEBBLE STACK");
    // Starts after the popup has opened, so an address found in it comes from the download tap.
    engine::testing::LogCapture log;
    download->onClick.Invoke();
    Run(1.0f);
    EXPECT_EQ(closed, 1);
    // The key ends in the id taken from the promoted link; the default of 0 makes a key that was
    // not written fail the check.
    EXPECT_EQ(RWPlayerPrefs::GetInt("pushDownloaded_com.inkguard.pebblestack", 0), 1);
    EXPECT_TRUE(log.Contains("OpenURL https://store.inkguard.invalid/details?id=com.inkguard.pebblestack"));
}

} // namespace
} // namespace screens
