#pragma once
// DataManager: the process-wide owner of the catalogues: the level catalogue, the bee table and the
// skin catalogue. The first one initialises the level and skin catalogues and survives scene loads with
// the tables on its object; a later copy destroys its own object and initialises nothing. Its document
// is "Data/DataManager".

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/progression/bee_data.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/skin_catalogue.h"

namespace game::progression {

/// The persistent data manager.
class DataManager : public engine::Component {
public:
    static inline const char* RESOURCE_PATH = "Data/DataManager";

    bool useCheatTime = false;
    engine::Ref<DataLevelController> dataLevel;
    engine::Ref<SkinCatalogue> dataDog;
    engine::Ref<game::progression::BeeData> beeData;

    /// The live manager, or nullptr.
    static DataManager* Instance() { return instance.Get(); }
    /// This component's identifier, taken when it is created.
    int InstanceID() const { return instanceID; }
    /// True when the daily gift reads the tamper-resistant clock.
    bool UseCheatTime() const { return useCheatTime; }
    /// The bee table, or nullptr when the document names none.
    game::progression::BeeData* BeeData() const { return beeData.Get(); }
    /// Initialises the catalogues that are set.
    void Init();

    DataManager();
    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<DataManager>& f) {
        f("useCheatTime", &DataManager::useCheatTime)("dataLevel", &DataManager::dataLevel)(
            "dataDog", &DataManager::dataDog)("beeData", &DataManager::beeData);
    }

private:
    static inline engine::Ref<DataManager> instance;
    int instanceID = 0;
};

} // namespace game::progression
