#pragma once
// DogItems: the entry list of one shop page. Showing a list rebuilds the entries in place: entry i shows
// skin i in its state for the player's star total, missing entries are copied from the first one, extra
// ones are destroyed, and the star page ends with one "???" placeholder. The entries are laid out in
// rows of `columns` cells from the top of `content`, each named after its skin ("ComingSoon" for the
// placeholder), and `content` is made as tall as the rows (a page longer than its board scrolls).
//
// PopupShop: one tab page; showing it activates the page and fills its list.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/collection/dog_type.h"
#include "game/collection/item_shop.h"

#include <vector>

namespace game::collection {

/// A shop page's entry list.
class DogItems : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;
    int columns = 3;
    engine::Vec2 cellSize{300, 400};
    engine::Vec2 spacing{20, 20};

    /// Shows `dogSkins` as the page of kind `type`.
    void Show(std::vector<DataDogSkin*> dogSkins, DOG_TYPE type);
    /// Rebuilds the entries from the skin list.
    void SpawnItem();
    /// A new entry copied from the template under `content`, or nullptr without one.
    ItemShop* CreateItem();
    /// The entries in display order.
    const std::vector<engine::Ref<ItemShop>>& Items() const { return items; }

    static void DescribeFields(engine::FieldList<DogItems>& f) {
        f("content", &DogItems::content)("columns", &DogItems::columns)("cellSize", &DogItems::cellSize)(
            "spacing", &DogItems::spacing);
    }

private:
    void Layout();

    engine::Ref<ItemShop> itemPrefab;
    std::vector<engine::Ref<ItemShop>> items;
    std::vector<DataDogSkin*> dogSkins;
    DOG_TYPE type = DOG_TYPE::UNLOCK_STAR; // documents name it "dogType" ("type" names the component)
};

/// One tab page of the shop.
class PopupShop : public engine::Component {
public:
    DOG_TYPE type = DOG_TYPE::UNLOCK_STAR;
    engine::Ref<DogItems> items;

    /// Activates the page and shows `list`.
    void Show(std::vector<DataDogSkin*> list);
    /// Deactivates the page.
    void Hide();

    static void DescribeFields(engine::FieldList<PopupShop>& f) {
        f("dogType", &PopupShop::type)("items", &PopupShop::items);
    }
};

} // namespace game::collection
