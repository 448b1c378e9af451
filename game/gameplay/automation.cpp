/*
 * Answers a scripted run's questions about the game by looking up the live session, level,
 * catalogue and drawing manager each time it is asked, so it keeps no state of its own. The report
 * values are functions stored under their keys, and those that depend on such an object give an
 * empty Json while it does not exist. ListLevels may create the data manager through
 * EnsureDataManager; the replay lookup and the state name only read what is already there.
 */
#include "game/gameplay/automation.h"

#include "engine/core/fields.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/actors/bee.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/gameplay/level_session.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/data_manager.h"
#include "toolkit/popup_base.h"

#include <filesystem>

using game::actors::Bee;
using game::actors::GAME_STATE;
using game::actors::GameStateName;
using game::gameplay::LevelController;
using game::progression::DataLevel;
using game::progression::DataLevelController;
using game::progression::DataManager;
using game::progression::DataMap;
using toolkit::PopupBase;

namespace game {
void RegisterReportProviders() {
    using engine::Json;
    // These look the object up on every call. A pointer taken once at registration would be null
    // or out of date after a scene change. The providers copy these small functions by value, so
    // nothing refers to this function's locals after it returns.
    auto session = [] { return gameplay::LevelSession::Current(); };
    auto catalogue = [] { return DataLevelController::Instance(); };
    auto drawing = [] { return JX_PhysicsDraw2D::PD2_DrawingManager::Instance(); };
    engine::Report::SetProvider("gameState", [] { return Json(CurrentGameStateName()); });
    engine::Report::SetProvider("levelCurrent",
                                [=] { return catalogue() ? Json(catalogue()->LevelCurrent()) : Json(); });
    engine::Report::SetProvider("levelMax",
                                [=] { return catalogue() ? Json(catalogue()->LevelMax()) : Json(); });
    engine::Report::SetProvider("starTotal",
                                [=] { return catalogue() ? Json(catalogue()->Star()) : Json(); });
    engine::Report::SetProvider("starLevel",
                                [=] { return session() ? Json(session()->StarLevel()) : Json(); });
    engine::Report::SetProvider("timeLevel",
                                [=] { return session() ? Json(session()->TimeLevel()) : Json(); });
    engine::Report::SetProvider("timePlay", [=] { return session() ? Json(session()->TimePlay()) : Json(); });
    engine::Report::SetProvider("strokesDrawn",
                                [=] { return drawing() ? Json(drawing()->DrawnCountCurrent()) : Json(); });
    // The stroke in progress is added to the manager's total, so the figure grows while the player
    // draws: a total of 3 with a current stroke of 0.5 reports 3.5.
    engine::Report::SetProvider("inkUsed", [=] {
        auto* manager = drawing();
        if (!manager) return Json();
        float ink = manager->TotalLength();
        if (auto* current = manager->CurrentDrawing()) ink += current->Length();
        return Json(ink);
    });
    engine::Report::SetProvider("loseCause", [=] {
        return session() ? Json(std::string(game::actors::LoseCauseName(session()->LoseCause()))) : Json();
    });
    engine::Report::SetProvider("dogsAlive", [] {
        LevelController* level = LevelController::Instance();
        return level ? Json(level->DogsAlive()) : Json();
    });
    // The bee search gives 0 with or without a level, so the level test is what tells "no level"
    // (empty) from "a level with no bees" (0).
    engine::Report::SetProvider("beesAlive", [] {
        if (!LevelController::Instance()) return Json();
        return Json(engine::FindObjectsOfType<Bee>().size());
    });
    engine::Report::SetProvider("panels", [] {
        // The panels showing, by class name, in scene order.
        Json names = Json::array();
        for (PopupBase* panel : engine::FindObjectsOfType<PopupBase>())
            if (panel->IsShow()) names.push_back(std::string(panel->TypeName()));
        return names;
    });
}

bool EnsureDataManager() {
    if (DataManager::Instance()) return true;
    auto prefab = engine::Resources::Load<engine::Prefab>(DataManager::RESOURCE_PATH);
    if (!prefab) return false;
    // Both tests are needed: a prefab can instantiate and still leave no data manager registered
    // as the instance.
    return engine::Instantiate(*prefab) != nullptr && DataManager::Instance();
}

bool ListLevels(std::ostream& out) {
    if (!EnsureDataManager()) return false;
    // Tested apart from the data manager, which can exist while the catalogue does not.
    DataLevelController* catalogue = DataLevelController::Instance();
    if (!catalogue) return false;
    // Levels count from 1 up to and including TotalLevel(), while the map index counts from 0, so
    // index 0 is printed as map 1.
    for (int level = 1; level <= catalogue->TotalLevel(); ++level) {
        const DataMap* map = catalogue->GetMapObjectWidthLevel(level);
        const DataLevel* data = catalogue->GetLevelObject(level);
        engine::Json line{
            {"level", level},           {"map", catalogue->GetIndexMapObjectWidthLevel(level) + 1},
            {"mapName", map->Name()},   {"folder", map->Folder()},
            {"prefab", data->Prefab()}, {"path", DataLevelController::GetPathLevel(level)}};
        out << line.dump() << "\n";
    }
    return true;
}

std::string ReplayScriptFile(const std::string& kind) {
    const DataLevelController* catalogue = DataLevelController::Instance();
    // Any other kind stops here, before it could become part of a file name.
    if (!catalogue || (kind != "solution" && kind != "fail")) return "";
    std::string path = DataLevelController::GetPathLevel(catalogue->LevelCurrent());
    if (path.empty()) return "";
    // Roots are tried in order and the first one holding the file wins. For a level path "maps/7"
    // and kind "fail", each root is searched for "maps/7.fail.jsonl".
    for (const std::string& root : engine::Resources::Roots()) {
        std::filesystem::path file = std::filesystem::path(root) / (path + "." + kind + ".jsonl");
        if (std::filesystem::exists(file)) return file.string();
    }
    return "";
}

std::string CurrentGameStateName() {
    const gameplay::LevelSession* session = gameplay::LevelSession::Current();
    // Without a session the answer is NONE rather than a failure, so a caller can compare the name
    // after every frame, even before a level exists.
    return GameStateName(session ? session->GameState() : GAME_STATE::NONE);
}

} // namespace game
