/*
 * Copies the run's shared more-games download into the facade's lists from a coroutine started
 * with the component. The facade is looked up after both waits, so one that appears or goes
 * meanwhile is handled.
 */
#include "services/qn_sale.h"

#include "engine/core/game_object.h"
#include "services/more_games_list.h"
#include "services/qn_interface.h"

namespace services {

namespace {

engine::Routine LoadSale() {
    co_await engine::WaitForSeconds{2.0f};
    std::shared_ptr<MoreGamesDownload> list = MoreGamesDownload::OfThisRun();
    co_await list->Wait();
    const std::vector<MoreGameEntry>* entries = list->Entries();
    QN_Interface* facade = QN_Interface::Current();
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
    // A rejected copy is not `current`, so destroying it leaves the live loader's slot set.
    if (current.Get() == this) current.Reset();
}

} // namespace services
