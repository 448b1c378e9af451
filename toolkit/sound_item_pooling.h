#pragma once
// SoundItemPooling: the pool of one-shot players. CreateItem reuses the oldest idle item (or copies the
// template under the pool); DestroyItem keeps at most `trashMax` idle items and destroys the rest. Muting
// the pool mutes the template, the items in use and the idle ones, so reused items stay muted.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "toolkit/sound_item.h"

#include <vector>

namespace NTool::Sound {

/// The pool of one-shot sound players.
class SoundItemPooling : public engine::Component {
public:
    engine::Ref<SoundItem> prefabItem;
    int trashMax = 20;

    /// An item ready to play: reset, active and counted as in use.
    SoundItem* CreateItem();
    /// Gives an item back: kept idle (reset, inactive, under the pool) or destroyed when the idle list is
    /// full.
    void DestroyItem(SoundItem* item);
    /// The template's mute flag.
    bool Mute();
    /// Mutes or unmutes the template and every item.
    void SetMute(bool mute);
    /// Items in use.
    const std::vector<engine::Ref<SoundItem>>& Items() const { return items; }
    /// Idle items kept for reuse.
    const std::vector<engine::Ref<SoundItem>>& Trash() const { return trash; }

    static void DescribeFields(engine::FieldList<SoundItemPooling>& f) {
        f("prefabItem", &SoundItemPooling::prefabItem)("trashMax", &SoundItemPooling::trashMax);
    }

private:
    std::vector<engine::Ref<SoundItem>> items;
    std::vector<engine::Ref<SoundItem>> trash;
};

} // namespace NTool::Sound
