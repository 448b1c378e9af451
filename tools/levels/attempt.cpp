/*
 * Each Session call that needs the game builds its own Stage, a headless world with physics, input
 * and an automation hook, and tears it down on return. The Session constructor prepares what those
 * stages share: the data directory and the registrations. Start loads the scene at a level and
 * RunUntil steps frames until a named state appears. Play arms the hook before starting, so the
 * script begins at SETUP, and it reads the report while its Stage is still alive.
 */
#include "tools/levels/attempt.h"

#include "app/register_all.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/report.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "game/collection/data_dog.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/automation_hook.h"
#include "game/gameplay/level_controller.h"
#include "game/progression/play_area.h"

#include <functional>
#include <sstream>

using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::gameplay::DogSpawn;
using game::gameplay::LevelController;

namespace levels {
namespace {

// At the 60 frames a second that Play's limit counts with, this gives a level four seconds to
// reach SETUP.
constexpr int kFramesToSetup = 240;

// Calls `onSetUp` every time a level reaches SETUP.
class OnLevelSetUp final : public engine::Object, public game::AutomationHook {
public:
    // Stays empty except in Play, so Facts reaches SETUP without any scripted input.
    std::function<void()> onSetUp;
    void LevelSetUp() override {
        if (onSetUp) onSetUp();
    }
};

// A world with physics and input for one attempt; the scene starts at `level`.
struct Stage {
    explicit Stage(std::uint64_t seed) : world(engine::WorldDef{.headless = true, .seed = seed}) {
        input.Install();
        game::AutomationHook::Install(engine::Ref<game::AutomationHook>(&hook, &hook));
    }
    ~Stage() {
        // The destructor body runs before the members are destroyed, so the hook is uninstalled
        // while it still exists.
        game::AutomationHook::Uninstall(&hook);
        engine::input::Reset();
    }
    bool Start(int level) {
        game::SetStartLevel(level);
        return engine::SceneManager::LoadSceneNow(game::kFirstScene);
    }
    bool RunUntil(const char* state, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (game::CurrentGameStateName() == state) return true;
            world.Frame();
        }
        // The loop tests before each frame; this last test counts a state reached in the final
        // frame.
        return game::CurrentGameStateName() == state;
    }

    // Declaration order matters: physics is installed into the world, so the world must be built
    // first, and reverse destruction removes it last.
    engine::World world;
    std::unique_ptr<engine::physics::PhysicsSystem> physics = engine::physics::Install(world);
    engine::input::InputSystem input;
    OnLevelSetUp hook;
};

} // namespace

Session::Session(const std::filesystem::path& dataDir) {
    engine::Log::SetEcho(false);
    // Closing first keeps a store opened under an earlier directory from staying in use after the
    // switch.
    engine::Store::CloseInstance();
    engine::DataDir::Set(dataDir);
    app::RegisterAllComponents();
    game::RegisterReportProviders();
}

Session::~Session() {
    engine::Store::CloseInstance();
    engine::DataDir::Set({});
}

std::vector<std::string> Session::Catalogue() {
    Stage stage(1);
    std::ostringstream lines;
    std::vector<std::string> paths;
    if (!game::ListLevels(lines)) return paths;
    std::istringstream in(lines.str());
    std::string line;
    // Every line holds one level. An entry without a path still adds an empty text, so later
    // levels keep their positions.
    while (std::getline(in, line))
        paths.push_back(engine::Json::parse(line, nullptr, false).value("path", ""));
    return paths;
}

SkinList Session::Skins() {
    Stage stage(1);
    SkinList list;
    DataDog* dogs = game::EnsureDataManager() ? DataDog::Instance() : nullptr;
    if (!dogs) return list;
    for (int i = 0; i < dogs->Count(); ++i)
        list.names.push_back(dogs->GetSkin(i)->Name());
    list.worn = dogs->IndexSkinCurrent();
    return list;
}

bool Session::Wear(int index) {
    Stage stage(1);
    DataDog* dogs = game::EnsureDataManager() ? DataDog::Instance() : nullptr;
    DataDogSkin* skin = dogs ? dogs->GetSkin(index) : nullptr;
    if (!skin) return false;
    // The skin is bought before the switch so that an owned one is requested; the returned index
    // tells whether the switch took effect.
    skin->Buy();
    return dogs->ChangeSkin(index) == index;
}

std::optional<LevelFacts> Session::Facts(int level) {
    Stage stage(1);
    if (!stage.Start(level) || !stage.RunUntil("SETUP", kFramesToSetup)) return std::nullopt;
    LevelController* controller = LevelController::Instance();
    if (!controller) return std::nullopt;
    LevelFacts facts;
    facts.time = controller->Data().Time();
    facts.shape.drawCount = controller->Data().DrawCount();
    facts.shape.ink = controller->Data().DrawLengthMax();
    facts.shape.halfHeight = controller->cameraSize;
    // The screen is wider than the play area is tall: the camera zooms out to frame it above the banner.
    facts.shape.halfWidth =
        game::progression::HalfWidth(game::progression::FramePlayArea(controller->cameraSize));
    for (const auto& spawn : controller->dogSpawn)
        if (DogSpawn* marker = spawn.Get()) {
            engine::Vec3 p = marker->GetTransform().Position();
            facts.shape.dogs.push_back({p.x, p.y});
        }
    return facts;
}

Outcome Session::Play(int level, const std::string& script, std::uint64_t seed) {
    Stage stage(seed);
    // This must be set before Start, since SETUP arrives while RunUntil steps frames. The script
    // is parsed afresh each time, so a level that reaches SETUP again gets it from the beginning.
    // Both captured references outlive the hook's use, which ends with the stage.
    stage.hook.onSetUp = [&stage, &script] {
        std::string error;
        auto player = engine::input::ScriptPlayer::Parse(script, "attempt", error);
        if (player) stage.input.SetScript(std::move(player), true);
    };
    Outcome outcome;
    if (!stage.Start(level) || !stage.RunUntil("SETUP", kFramesToSetup)) {
        // An attempt that never reached SETUP still counts as played, and its outcome keeps
        // finished false.
        ++played_;
        return outcome;
    }
    LevelController* controller = LevelController::Instance();
    // The level's countdown plus 40 seconds, in frames: a 10-second level gets 60 * (10 + 40) =
    // 3000. Running out of them leaves finished false.
    int limit = 60 * ((controller ? controller->Data().Time() : 10) + 40);
    for (int i = 0; i < limit; ++i) {
        std::string state = game::CurrentGameStateName();
        if (state == "WIN" || state == "LOSE") {
            outcome.finished = true;
            outcome.won = state == "WIN";
            break;
        }
        stage.world.Frame();
    }
    // The report is built even after the limit ran out, so stars and ink are filled in for
    // unfinished attempts too; absent fields read as zero.
    engine::Json report = engine::Report::Build();
    outcome.stars = report.value("starLevel", 0);
    outcome.inkUsed = report.value("inkUsed", 0.0f);
    ++played_;
    return outcome;
}

std::string ScriptFor(const std::vector<Polyline>& strokes) {
    std::ostringstream out;
    long long frame = 5;
    for (const Polyline& stroke : strokes) {
        engine::Json points = engine::Json::array();
        for (engine::Vec2 p : stroke)
            points.push_back({p.x, p.y});
        out << engine::Json{{"frame", frame}, {"stroke", points}, {"space", "world"}, {"framesPerPoint", 2}}
                   .dump()
            << "\n";
        // The next stroke waits for this one's two frames a point plus a pause of 40: after 10
        // points from frame 5, it starts at 5 + 20 + 40 = 65.
        frame += 2 * static_cast<long long>(stroke.size()) + 40;
    }
    return out.str();
}

} // namespace levels
