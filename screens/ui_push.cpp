/*
 * Fills the promoted-game popup from QN_PushMoreGames and keeps app-open advertisements away while
 * it is up. Init switches them off through the facade, OnShowCompleted sets the icon and the name,
 * and a download tap ends in the same Hide override, which hands the facade its delayed follow-up.
 */
#include "screens/ui_push.h"

#include "engine/core/log.h"
#include "services/icon_download.h"
#include "services/qn_interface.h"
#include "services/qn_push_more_games.h"
#include "toolkit/sound_ui.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <cctype>

using services::DownloadIconInto;
using services::QN_Interface;
using services::QN_PushMoreGames;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace screens {

namespace {

// Cuts blanks at both ends, then uppercases: "  Sky Run " becomes "SKY RUN". Text of blanks alone
// ends up empty. The lambda takes unsigned char because std::isspace is undefined for negative
// values.
std::string UpperTrimmed(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return RW::Utilities::ToUpper(std::move(text));
}

} // namespace

void UIPush::Init() {
    PopupBase::Init();
    if (QN_Interface* facade = QN_Interface::Current()) facade->SetIsShowAOA(false);
}

void UIPush::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnDownload, [this] { OnDownloadClick(); });
}

void UIPush::OnShowCompleted() {
    engine::Log::Info("=======> show popup push!");
    PopupBase::OnShowCompleted();
    QN_PushMoreGames* promo = QN_PushMoreGames::Current();
    if (!promo) return;
    DownloadIconInto(imgIcon, promo->linkIconPush, "promoted game icon");
    // Without a store link the label keeps the text it already had.
    if (!promo->linkPush.empty())
        if (engine::ui::Text* name = txtName.Get()) name->text = UpperTrimmed(promo->nameGame);
}

void UIPush::OnDownloadClick() {
    // A tap while the popup is closing must not count as a second download.
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    if (QN_PushMoreGames* promo = QN_PushMoreGames::Current()) promo->OnDownloadedGame();
    Hide();
}

void UIPush::Hide() {
    if (QN_Interface* facade = QN_Interface::Current()) facade->DelayChangerateProgress();
    PopupBase::Hide();
}

} // namespace screens
