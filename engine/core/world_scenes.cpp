/*
 * Replaces the active scene, either at once or in stages that report through an AsyncOperation.
 * Both ways end in World::LoadSceneNow, which builds the new roots before it touches the current
 * scene, then tells the systems, destroys the old roots, swaps in a new Scene and attaches the new
 * roots. The pending request sits in a single slot that ProcessSceneLoad advances and clears.
 */
#include "engine/core/detail/world_entries.h"

#include "engine/core/detail/world_access.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

void World::RequestScene(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    sceneLoad_ = std::make_unique<SceneLoad>();
    sceneLoad_->name = name;
    sceneLoad_->op = std::move(op);
}

void World::ProcessSceneLoad() {
    if (!sceneLoad_ || !sceneLoad_->op) return;
    SceneLoad& load = *sceneLoad_;
    AsyncOperation& op = *load.op;
    // One stage runs per call, so a successful load takes at least three: progress is 0.5 once the
    // document is found, 0.9 while allowSceneActivation is awaited, and 1 when the load has
    // finished.
    switch (load.stage) {
    case 0:
        load.document = Resources::Load<Prefab>("Scenes/" + load.name);
        if (!load.document) {
            Log::Error("Scene '", load.name, "' could not be loaded");
            op.failed_ = op.done_ = true;
            op.progress_ = 1;
            sceneLoad_.reset();
            return;
        }
        op.progress_ = 0.5f;
        load.stage = 1;
        return;
    case 1:
        op.progress_ = 0.9f;
        if (!op.allowSceneActivation) return;
        load.stage = 2;
        return;
    default: {
        // The operation and the name are copied out because the reset destroys load. Clearing the
        // slot before loading also means that a request made during the load is not wiped
        // afterwards.
        auto keep = load.op;
        std::string name = load.name;
        sceneLoad_.reset();
        bool ok = LoadSceneNow(name);
        keep->failed_ = !ok;
        keep->progress_ = 1;
        keep->done_ = true;
    }
    }
}

bool World::LoadSceneNow(const std::string& name) {
    auto document = Resources::Load<Prefab>("Scenes/" + name);
    if (!document) {
        Log::Error("Scene '", name, "' could not be loaded");
        return false;
    }
    const Json& doc = document->document;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Log::Error(document->File(), ": /objects: a scene document needs an \"objects\" array");
        return false;
    }
    // Build the new roots detached first: a faulty document leaves the current scene as it is.
    std::vector<GameObject*> built;
    const Json& objects = doc["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* root =
            detail::BuildTree(objects[i], document->File() + "#/objects/" + std::to_string(i), nullptr);
        if (!root) {
            // The roots built so far belong to no scene yet, so they have to be discarded here one
            // by one.
            for (GameObject* b : built)
                DiscardDetached(b);
            Log::Error("Scene '", name, "' refused; the current scene stays");
            return false;
        }
        built.push_back(root);
    }
    // Walks a copy, so a hook may add or remove systems without upsetting the loop.
    for (System* s : std::vector<System*>(systems_))
        s->OnSceneUnloading();
    // Destroying a root can change the scene's own list, so the roots are gathered first. A Ref
    // tests false once its object is gone, which skips a root that an earlier one took down with
    // it.
    std::vector<Ref<GameObject>> old;
    for (GameObject* root : activeScene_->roots_)
        old.emplace_back(root);
    for (auto& root : old)
        if (root) DestroyNow(root.Get());
    activeScene_ = std::make_unique<Scene>(name);
    // Attaching one root may run code that destroys another, so each is tested just before its
    // turn.
    std::vector<Ref<GameObject>> fresh(built.begin(), built.end());
    for (auto& root : fresh)
        if (root) Attach(root.Get(), nullptr);
    Log::Info("Scene loaded: ", name);
    return true;
}

// ---- free functions ----

namespace SceneManager {
void LoadScene(const std::string& name) {
    detail::WorldAccess().RequestScene(name, nullptr);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    detail::WorldAccess().RequestScene(name, op);
    return op;
}
bool LoadSceneNow(const std::string& name) {
    return detail::WorldAccess().LoadSceneNow(name);
}
Scene& GetActiveScene() {
    return detail::WorldAccess().ActiveScene();
}
} // namespace SceneManager

} // namespace engine
