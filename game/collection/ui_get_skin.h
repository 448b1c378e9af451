#pragma once
// UIGetSkin: the win screen's offer of the star goal skin the player has just reached. It shows the dog
// wearing the skin; Claim asks for a rewarded video and on success owns the skin and hands over to the
// scene's reward popup with the win screen's continuation as its close action. Closing it instead
// continues the win screen and leaves the skin to claim later in the shop.

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/collection/data_dog_skin.h"
#include "toolkit/popup_base.h"
#include "toolkit/setup_animation.h"

#include <memory>

namespace game::collection {

/// The reached star skin's offer.
class UIGetSkin : public toolkit::PopupBase {
public:
    engine::Ref<toolkit::AnimationShowCanvas> dogAnimShow;
    engine::Ref<engine::ui::Button> btnClaim;
    engine::Ref<engine::ui::Text> txtSkinName;
    std::shared_ptr<engine::audio::AudioClip> clip;

    /// The live scene's offer, or nullptr.
    static UIGetSkin* Current() { return current.Get(); }
    /// The offered skin.
    DataDogSkin* Skin() const { return skin; }
    /// Shows the skin's name upper-cased.
    void SetTextSkinName();
    /// Claim: a rewarded video (only while shown).
    void OnClaimClick();
    /// The video's result.
    void WatchAdsResult(bool isSuccess);

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIGetSkin>& f) {
        DescribePopupFields(f);
        f("dogAnimShow", &UIGetSkin::dogAnimShow)("btnClaim", &UIGetSkin::btnClaim)(
            "txtSkinName", &UIGetSkin::txtSkinName)("clip", &UIGetSkin::clip);
    }

protected:
    void Init() override;
    void ButtonAddListener() override;

private:
    static inline engine::Ref<UIGetSkin> current;
    DataDogSkin* skin = nullptr;
};

} // namespace game::collection
