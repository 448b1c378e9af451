#pragma once
// QN_PushMoreGames: the cross-promotion data. At start it reads the run's more-games list (the home
// button's rotating icon); on every remote configuration it takes the promoted game (link, icon, name)
// and derives the package it promotes. Following a promotion is stored per package
// ("pushDownloaded_" + package) and that package is never promoted again. Links and icon addresses
// are used only when they are http(s).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "services/more_games_list.h"

#include <string>
#include <vector>

namespace services {

/// Cross-promotion data; one persistent instance (`current`).
class QN_PushMoreGames : public engine::Component {
public:
    /// The live cross-promotion data, or nullptr.
    static QN_PushMoreGames* Current() { return current.Get(); }

    /// True when the promoted package was followed already, or nothing is promoted.
    bool CheckDownloadedGame() const;
    /// Stores the promoted package as followed and opens its link.
    void OnDownloadedGame();
    /// Copies the promoted game from the remote configuration.
    void UpdatePromotion();
    /// Appends the entries of the downloaded list.
    void OnListLoaded(const std::vector<MoreGameEntry>& entries);
    /// Every 5 s, while `img` exists, picks a random entry of the list, makes its link the one the home
    /// button opens and shows its icon in `img` (the icon stays as it was when a download fails).
    void RandomIconMoregame(engine::Ref<engine::ui::Image> img);
    /// Opens the entry the home button shows.
    void OnClickMoreGame();

    std::string IdGame;
    std::vector<std::string> linkApp, linkIcon, lstNamegames;
    std::string urlMoregames, urlIconMoreGames;
    std::string linkPush, linkIconPush, nameGame, packagePush;
    bool isPush = false;
    const std::string keySaveGame = "pushDownloaded_";
    int count = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<QN_PushMoreGames> current;
};

} // namespace services
