#pragma once
// BeeData: the shared table from bee kind to bee template, one of the data manager's catalogues: the
// data manager's document ("Data/DataManager") carries the table's document ("Bees/BeeData") as a child
// and names it as its `beeData`, so the table lives as long as the other catalogues. Hives ask it for
// the template of each kind they release. A level played without a data manager (a bare scene, a tool)
// makes the table's document on first use and keeps it across scene loads.
//
// The table sits beside the level catalogue, below the actors that use it, so that the data manager can
// own it without reaching up.
//
//   {"type": "BeeData", "listBeeType": [{"type": 0, "prefab": "Bees/Bee"}]}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "game/progression/bee_type.h"

#include <memory>
#include <vector>

namespace game::progression {

/// One kind of bee and its template.
struct BeeType {
    BEE_TYPE type = BEE_TYPE::Normal;
    std::shared_ptr<engine::Prefab> prefab;

    /// The kind.
    BEE_TYPE Type() const { return type; }
    /// The template.
    const std::shared_ptr<engine::Prefab>& Prefab() const { return prefab; }

    static void DescribeFields(engine::FieldList<BeeType>& f) {
        f("type", &BeeType::type)("prefab", &BeeType::prefab);
    }
};

/// The bee table.
class BeeData : public engine::Component {
public:
    std::vector<BeeType> listBeeType;

    /// The records.
    const std::vector<BeeType>& ListBeeType() const { return listBeeType; }
    /// The template of the first record of kind `_type`, or nullptr.
    std::shared_ptr<engine::Prefab> GetBeePrefab(BEE_TYPE _type) const;

    static inline const char* RESOURCE_PATH = "Bees/BeeData";

    /// The live table: the data manager's `beeData`; without one, the first table that woke, or one made
    /// once from RESOURCE_PATH and kept across scene loads. nullptr when none can be had.
    static BeeData* Instance();

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<BeeData>& f) { f("listBeeType", &BeeData::listBeeType); }

private:
    static inline engine::Ref<BeeData> instance;
};

} // namespace game::progression
