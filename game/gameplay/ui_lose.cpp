/*
 * Dresses the dog in the player's current skin, starts its sad pose, and routes the four buttons
 * to panel_actions. Retry closes the panel itself, while the other handlers leave it open and let
 * the action they call decide what follows.
 */
#include "game/gameplay/ui_lose.h"

#include "engine/anim/skeleton_animation.h"
#include "game/collection/data_dog.h"
#include "game/gameplay/panel_actions.h"
#include "game/progression/video_button.h"
#include "toolkit/sound_ui.h"

using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::progression::ClickForVideo;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace game::gameplay {

void UILose::Init() {
    PopupBase::Init();
    if (!dogAnim) return;
    DataDog* dog = DataDog::Instance();
    const DataDogSkin* skin = dog ? dog->SkinCurrent() : nullptr;
    // With no dog data, no current skin or an empty skin name, the picture keeps the look it was
    // authored with.
    if (skin && !skin->Skin().empty()) {
        // The panel's body is still switched off here, so the picture is dressed directly: it may not
        // have woken yet.
        if (auto* skeleton = dogAnim->GetComponentInChildren<engine::anim::SkeletonGraphic>(true)) {
            // initialSkin serves a skeleton that has yet to be set up; SetSkin changes one that is
            // already valid, which initialSkin alone might not reach.
            skeleton->initialSkin = skin->Skin();
            if (skeleton->Valid()) skeleton->SetSkin(skin->Skin());
        }
    }
    dogAnim->PlayLose();
}

void UILose::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnRetry, [this] { OnRetryClick(); });
    Listen(btnSkip, [this] { OnSkipClick(); });
    Listen(btnShop, [this] { OnShopClick(); });
    Listen(btnHome, [this] { OnHomeClick(); });
}

void UILose::OnRetryClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::RetryLevel();
    Hide();
}

void UILose::OnSkipClick() {
    if (!IsShow()) return;
    ClickForVideo(btnSkip.Get());
    // The panel passes a Ref to itself, since the advertisement may outlast it.
    panel_actions::SkipWithVideo("SKIP_LEVEL", engine::Ref<PopupBase>(this));
}

void UILose::OnShopClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::OpenStarShop();
}

void UILose::OnHomeClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::GoHome();
}

} // namespace game::gameplay
