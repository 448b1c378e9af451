/*
 * Moves one-shot players between a list of items in use and a list of idle ones. CreateItem takes
 * from the front of the idle list and DestroyItem appends to its back, so the item that has been
 * idle longest goes out first. Both reset the item, so no state of an earlier sound reaches the
 * next one.
 */
#include "toolkit/sound_item_pooling.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"

#include <algorithm>

namespace NTool::Sound {

SoundItem* SoundItemPooling::CreateItem() {
    SoundItem* item = nullptr;
    while (!trash.empty() && !item) {
        item = trash.front().Get(); // a destroyed idle item is skipped
        trash.erase(trash.begin());
    }
    if (!item) {
        if (!prefabItem) return nullptr;
        engine::InstantiateDef def;
        def.parent = &GetTransform();
        def.position = engine::Vec3{0, 0, 0};
        item = engine::Instantiate(*prefabItem, def);
        if (!item) return nullptr;
        item->soundItemPooling = this;
    }
    items.emplace_back(item);
    item->ToDefault();
    item->GetGameObject()->SetActive(true);
    return item;
}

void SoundItemPooling::DestroyItem(SoundItem* item) {
    if (!item) return;
    // The same pass drops entries whose item was destroyed elsewhere, so dead references do not
    // pile up in the list.
    std::erase_if(items, [item](const engine::Ref<SoundItem>& in) { return in.Get() == item || !in; });
    // With trashMax at 20, an item that comes back to 20 idle entries is destroyed.
    if (static_cast<int>(trash.size()) >= trashMax) {
        engine::Destroy(item->GetGameObject());
        return;
    }
    item->ToDefault();
    item->GetGameObject()->SetActive(false);
    item->GetTransform().SetParent(&GetTransform(), false);
    trash.emplace_back(item);
}

bool SoundItemPooling::Mute() {
    return prefabItem && prefabItem->Mute();
}

void SoundItemPooling::SetMute(bool mute) {
    if (prefabItem) prefabItem->SetMute(mute);
    for (auto& item : items)
        if (item) item->SetMute(mute);
    for (auto& item : trash)
        if (item) item->SetMute(mute);
}

} // namespace NTool::Sound
