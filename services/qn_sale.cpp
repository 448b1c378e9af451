#include "services/qn_sale.h"

#include "engine/core/game_object.h"
#include "engine/device/device_info.h"
#include "services/more_games_list.h"
#include "services/net_monobehavior.h"
#include "services/qn_interface.h"
#include "services/safe_url.h"

namespace {

engine::Routine LoadSale() {
    co_await engine::WaitForSeconds{2.0f};
    std::string url = MoreGamesListUrl();
    if (!SafeUrl::IsUsable(url, "more-games list")) co_return;
    engine::HttpRequest request = NetMonobehavior::Get(url, {}, {});
    co_await request.Wait();
    if (!request.Response().IsSuccess()) co_return;
    auto entries = ParseMoreGames(request.Response().body, engine::Device::AppId());
    QN_Interface* facade = QN_Interface::current.Get();
    if (!entries || !facade) co_return;
    for (const MoreGameEntry& entry : *entries) {
        facade->linkApp.push_back(entry.link);
        facade->linkIcon.push_back(entry.icon);
    }
}

} // namespace

void QN_Sale::Awake() {
    if (current && current.Get() != this)
        engine::DestroyImmediate(GetGameObject());
    else
        current = engine::Ref<QN_Sale>(this);
}

void QN_Sale::Start() {
    StartCoroutine(LoadSale());
}

void QN_Sale::OnDestroy() {
    if (current.Get() == this) current.Reset();
}
