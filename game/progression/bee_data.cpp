#include "game/progression/bee_data.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "game/progression/data_manager.h"

namespace game::progression {

std::shared_ptr<engine::Prefab> BeeData::GetBeePrefab(BEE_TYPE _type) const {
    // With duplicate kinds the first record wins, even when its prefab is empty.
    for (const BeeType& record : listBeeType)
        if (record.type == _type) return record.prefab;
    return nullptr;
}

BeeData* BeeData::Instance() {
    if (DataManager* manager = DataManager::Instance())
        if (BeeData* owned = manager->BeeData()) return owned;
    if (BeeData* live = instance.Get()) return live;
    static bool missing = false; // a missing document warns once (from Resources), not once per bee
    if (missing) return nullptr;
    auto prefab = engine::Resources::Load<engine::Prefab>(RESOURCE_PATH);
    missing = !prefab;
    engine::GameObject* object = prefab ? engine::Instantiate(*prefab) : nullptr;
    if (!object) return nullptr;
    engine::DontDestroyOnLoad(object);
    // Awake of the new table has registered it by now, which is why the result is read from
    // instance.
    return instance.Get();
}

void BeeData::Awake() {
    if (!instance) instance = engine::Ref<BeeData>(this);
}

// A second table never took the registration, so its end must not clear it.
void BeeData::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

} // namespace game::progression
