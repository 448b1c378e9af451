/*
 * Feeds two promotions from one persistent component. The remote configuration, copied at start
 * and on each network callback, fills the single promoted game and the package derived from its
 * link. The downloaded list, appended once it arrives, fills the lists from which a coroutine per
 * image picks at random. The coroutines hold a Ref and look the component up again after each
 * wait, since it may be destroyed in between.
 */
#include "services/qn_push_more_games.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/device/device_info.h"
#include "engine/device/open_url.h"
#include "services/icon_download.h"
#include "services/more_games_list.h"
#include "services/net_manager.h"
#include "services/remote_config_manager.h"
#include "services/safe_url.h"
#include "services/vsdk_singleton.h"
#include "toolkit/rw_player_prefs.h"

using toolkit::ClaimPersistentInstance;

namespace services {

using RW::Tools::RWPlayerPrefs;

namespace {

// Searches from the start after each erase, so a match formed by joining the two sides goes too.
// `what` must not be empty: it would be found at 0 for ever.
void EraseAll(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
}

engine::Routine LoadList(engine::Ref<QN_PushMoreGames> self) {
    co_await engine::WaitForSeconds{1.0f};
    if (QN_PushMoreGames* promo = self.Get()) promo->IdGame = engine::Device::AppId();
    // The local shared_ptr keeps the download alive across the wait, even if the component is
    // destroyed.
    std::shared_ptr<MoreGamesDownload> list = MoreGamesDownload::OfThisRun();
    co_await list->Wait();
    const std::vector<MoreGameEntry>* entries = list->Entries();
    QN_PushMoreGames* promo = self.Get();
    if (entries && promo) promo->OnListLoaded(*entries);
}

engine::Routine RotateIcon(engine::Ref<QN_PushMoreGames> self, engine::Ref<engine::ui::Image> icon) {
    while (icon) {
        QN_PushMoreGames* promo = self.Get();
        if (!promo) co_return;
        if (!promo->linkApp.empty()) {
            auto index =
                static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(promo->linkApp.size())));
            if (!promo->linkApp[index].empty()) promo->urlMoregames = promo->linkApp[index];
            if (index < promo->linkIcon.size() && !promo->linkIcon[index].empty()) {
                promo->urlIconMoreGames = promo->linkIcon[index];
                DownloadIconInto(icon, promo->urlIconMoreGames, "more-games icon");
            }
        }
        // The wait also runs while the list is empty, so an icon requested before the download
        // ends starts rotating within 5 s of its arrival.
        co_await engine::WaitForSeconds{5.0f};
    }
}

} // namespace

void QN_PushMoreGames::Awake() {
    // A copy that loses the claim returns here, so just the holder of `current` subscribes.
    if (!ClaimPersistentInstance(current, this)) return;
    TQNetWork::NetManager::OnCallback.Subscribe(Core::Delegate<>(this, &QN_PushMoreGames::UpdatePromotion));
}

void QN_PushMoreGames::Start() {
    UpdatePromotion();
    StartCoroutine(LoadList(engine::Ref<QN_PushMoreGames>(this)));
}

void QN_PushMoreGames::OnDestroy() {
    TQNetWork::NetManager::OnCallback.Unsubscribe(Core::Delegate<>(this, &QN_PushMoreGames::UpdatePromotion));
    // A copy that lost the claim must leave the holder's slot alone.
    if (current.Get() == this) current.Reset();
}

void QN_PushMoreGames::UpdatePromotion() {
    const DataRemote& remote = RemoteConfigManager::Config().data;
    linkPush = remote.PushLinkGame();
    isPush = remote.PushIsShow();
    linkIconPush = remote.PushLinkIcon();
    nameGame = remote.PushNameGame();
    // The package follows the link it came from: a link without a package (a promotion cleared on the
    // server) clears it, or the last one cached would be promoted for ever.
    std::size_t id = linkPush.find("?id=");
    packagePush = id != std::string::npos ? linkPush.substr(id) : std::string();
    // From "?id=com.example" this leaves "com.example", the form used in the stored key.
    EraseAll(packagePush, "?id=");
    EraseAll(packagePush, "/id");
}

bool QN_PushMoreGames::CheckDownloadedGame() const {
    return packagePush.empty() || RWPlayerPrefs::GetInt(keySaveGame + packagePush, 0) == 1;
}

void QN_PushMoreGames::OnDownloadedGame() {
    RWPlayerPrefs::SetInt(keySaveGame + packagePush, 1);
    if (SafeUrl::IsUsable(linkPush, "promoted game")) engine::Device::OpenUrl(linkPush);
}

void QN_PushMoreGames::OnListLoaded(const std::vector<MoreGameEntry>& entries) {
    for (const MoreGameEntry& entry : entries) {
        // The lists grow together, so one index names the same entry in each; RotateIcon relies on
        // that for link and icon.
        linkApp.push_back(entry.link);
        linkIcon.push_back(entry.icon);
        lstNamegames.push_back(entry.name);
    }
}

void QN_PushMoreGames::RandomIconMoregame(engine::Ref<engine::ui::Image> img) {
    StartCoroutine(RotateIcon(engine::Ref<QN_PushMoreGames>(this), std::move(img)));
}

void QN_PushMoreGames::OnClickMoreGame() {
    if (SafeUrl::IsUsable(urlMoregames, "more-games link")) engine::Device::OpenUrl(urlMoregames);
}

} // namespace services
