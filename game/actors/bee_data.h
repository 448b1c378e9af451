#pragma once
// BeeData: the shared table from bee kind to bee template. It belongs on the data manager's persistent
// object (document "Data/DataManager"), so it lives as long as the catalogues; hives ask it for the
// template of each kind they release. Until the data manager carries one, the table document
// "Bees/BeeData" is made on first use.
//
//   {"type": "BeeData", "listBeeType": [{"type": 0, "prefab": "Bees/Bee"}]}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "game/actors/bee.h"

#include <memory>
#include <vector>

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

    /// The live table (the data manager's `beeData`); made once from RESOURCE_PATH, kept across scene loads,
    /// when the data manager carries none. nullptr when neither exists.
    static BeeData* Instance();

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<BeeData>& f) { f("listBeeType", &BeeData::listBeeType); }

private:
    static inline engine::Ref<BeeData> instance;
};
