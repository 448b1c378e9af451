#pragma once
// ItemButtonShop: a shop tab button. Its picture is `sprOn` while its tab is open, else `sprOff`; a
// click on a tab that is not open plays the button sound and sends ButtonInShopClick with the tab's kind.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/collection/dog_type.h"
#include "toolkit/event_name.h"

#include <any>
#include <memory>

namespace game::collection {

/// A shop tab button.
class ItemButtonShop : public engine::Component {
public:
    DOG_TYPE type = DOG_TYPE::UNLOCK_STAR; // documents name it "dogType" ("type" names the component)
    std::shared_ptr<engine::render::Sprite> sprOn;
    std::shared_ptr<engine::render::Sprite> sprOff;

    /// Marks the tab open or not.
    void Show(bool isSelected);
    /// Applies the picture of the current mark.
    void SetSprite();
    /// True while its tab is open.
    bool IsSelected() const { return isSelected; }
    /// A click: sends the tab's kind unless it is already open.
    void OnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<ItemButtonShop>& f) {
        f("dogType", &ItemButtonShop::type)("sprOn", &ItemButtonShop::sprOn)("sprOff",
                                                                             &ItemButtonShop::sprOff);
    }

private:
    void OnShopClick(toolkit::EventName name, const std::any& type);

    bool isSelected = false;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Button> btnClick;
    int clickId = 0;
};

} // namespace game::collection
