/*
 * Fills a shop page with one entry per skin and arranges the entries in a grid. DogItems::Show
 * picks an entry as template and stores the list; SpawnItem then reuses entries, copies the
 * template where some are lacking, destroys the surplus and ends with Layout. The list holds plain
 * pointers to skins owned elsewhere, so those skins must outlive its use here.
 */
#include "game/collection/dog_items.h"

#include "engine/core/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/data_level_controller.h"

#include <algorithm>

using game::progression::DataLevelController;

namespace game::collection {

namespace {

int StarTotal() {
    DataLevelController* levels = DataLevelController::Instance();
    return levels ? levels->Star() : 0;
}

} // namespace

void DogItems::Show(std::vector<DataDogSkin*> skins, DOG_TYPE shownType) {
    type = shownType;
    if (content) {
        // The first live entry is the template: the authored one at first, later the list's first.
        itemPrefab.Reset();
        for (ItemShop* item : content->GetComponentsInChildren<ItemShop>(true))
            if (item->IsAlive() && (item->GetGameObject()->ActiveSelf() || !itemPrefab)) {
                // An inactive entry is only a fallback, kept until the first active one replaces
                // it and ends the search.
                itemPrefab = engine::Ref<ItemShop>(item);
                if (item->GetGameObject()->ActiveSelf()) break;
            }
    }
    dogSkins = std::move(skins);
    SpawnItem();
}

ItemShop* DogItems::CreateItem() {
    if (!content || !itemPrefab) return nullptr;
    engine::InstantiateDef def;
    def.parent = &content->GetTransform();
    engine::GameObject* copy = engine::Instantiate(*itemPrefab->GetGameObject(), def);
    return copy ? copy->GetComponent<ItemShop>() : nullptr;
}

void DogItems::SpawnItem() {
    if (!content || !itemPrefab) return;
    ItemShop* templ = itemPrefab.Get();
    // On a later call the template may itself be a listed entry that shows a skin, so it is hidden
    // only when it stands outside the list.
    const bool templateListed = std::any_of(items.begin(), items.end(),
                                            [&](const engine::Ref<ItemShop>& i) { return i.Get() == templ; });
    if (!templateListed) templ->GetGameObject()->SetActive(false);
    const int starTotal = StarTotal();
    // Dead references go first, since the loop below dereferences each entry it reuses.
    std::erase_if(items, [](const engine::Ref<ItemShop>& i) { return !i; });
    std::size_t i = 0;
    for (; i < dogSkins.size(); ++i) {
        ItemShopData data(dogSkins[i], GetItemState(starTotal, *dogSkins[i]));
        if (i >= items.size())
            if (ItemShop* item = CreateItem()) items.emplace_back(item);
        // Reached when no copy could be made; the entries filled so far stay.
        if (i >= items.size()) break;
        items[i]->Show(&data);
        // Entries are named after their skins, so scripts and logs can point at them.
        items[i]->GetGameObject()->SetName(dogSkins[i]->Name());
    }
    // Entries beyond the last skin go (the star page's placeholder among them).
    while (items.size() > i) {
        if (ItemShop* extra = items.back().Get()) engine::Destroy(extra->GetGameObject());
        items.pop_back();
    }
    // Added after the trimming, which would otherwise remove it as surplus.
    if (type == DOG_TYPE::UNLOCK_STAR)
        if (ItemShop* placeholder = CreateItem()) {
            placeholder->Show(nullptr);
            placeholder->GetGameObject()->SetName("ComingSoon");
            items.emplace_back(placeholder);
        }
    Layout();
}

void DogItems::Layout() {
    // At least one column, as the value divides below.
    const int perRow = std::max(1, columns);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemShop* item = items[i].Get();
        auto* rect = item ? item->GetGameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) continue;
        const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        // Columns are centred on zero and rows run downwards. With three columns, 100 by 100 cells
        // and spacing 20, x is -120, 0 and 120, and y is -50 for the first row and -170 for the
        // second.
        rect->anchoredPosition = {(static_cast<float>(column) - (perRow - 1) / 2.0f) *
                                      (cellSize.x + spacing.x),
                                  -static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y / 2};
    }
    // The content is as tall as its rows, so a page that scrolls can reach its last one.
    if (auto* area = content ? content->GetComponent<engine::ui::RectTransform>() : nullptr) {
        // Rounds up: seven entries in three columns need three rows. With the same sizes the
        // height is 3 * 120 - 20 = 340, as no gap follows the last row.
        const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
        const float height = rows > 0 ? rows * (cellSize.y + spacing.y) - spacing.y : 0;
        area->SetSize({area->Size().x, height});
    }
}

void PopupShop::Show(std::vector<DataDogSkin*> list) {
    GetGameObject()->SetActive(true);
    // Without an item page the popup still opens and the list is dropped.
    if (items) items->Show(std::move(list), type);
}

void PopupShop::Hide() {
    GetGameObject()->SetActive(false);
}

} // namespace game::collection
