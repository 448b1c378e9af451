#include "engine/core/world.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"

#include <algorithm>

namespace engine {
namespace {
World* gCurrent = nullptr;
// Game code passes float seconds; compare with a tolerance far below one frame.
constexpr double kEpsilon = 1e-5;
} // namespace

struct World::RoutineEntry {
    RoutineId id = 0;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    Routine root;
    std::unique_ptr<RoutineChain> chain = std::make_unique<RoutineChain>();
    bool stopped = false;
    bool running = false;
};

struct World::InvokeEntry {
    Ref<Component> owner;
    const Component* ownerRaw = nullptr;
    std::string name;
    double due = 0;
    double period = -1;
    std::uint64_t sinceFrame = 0;
    std::function<void()> call;
    bool cancelled = false;
};

struct World::PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due = 0;
};

struct World::SceneLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op; // null for a plain LoadScene
    int stage = 0;
    std::shared_ptr<Prefab> document;
};

World::World(WorldDef def) : def_(def), previous_(gCurrent) {
    gCurrent = this;
    activeScene_ = std::make_unique<Scene>("Untitled");
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    if (def_.seed != 0) Random::InitState(def_.seed);
}

World::~World() {
    // Tear down without lifecycle callbacks into half-destroyed state: mark everything dead first.
    for (auto& entry : routines_)
        entry->root = Routine();
    routines_.clear();
    invokes_.clear();
    for (auto& object : objects_)
        if (object) {
            for (auto& c : object->components_)
                c->MarkDead();
            object->MarkDead();
        }
    componentGraveyard_.clear();
    graveyard_.clear();
    objects_.clear();
    gCurrent = previous_;
}

World& World::Current() {
    return *gCurrent;
}
bool World::Exists() {
    return gCurrent != nullptr;
}

void World::AddSystem(System* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void World::RemoveSystem(System* system) {
    std::erase(systems_, system);
}

// ---- objects ----

GameObject* World::NewObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return raw;
}

void World::Attach(GameObject* root, Transform* parent) {
    // Mark the whole tree attached, then hook it into the hierarchy and activate it parents first.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->attached_ = true;
        for (Transform* child : o->transform_.Children())
            stack.push_back(child->GetGameObject());
    }
    if (parent) {
        if (root->transform_.parent_ != parent) {
            root->transform_.DetachFromParent();
            root->transform_.parent_ = parent;
            parent->children_.push_back(&root->transform_);
        }
    } else {
        root->scene_ = activeScene_.get();
        activeScene_->roots_.push_back(root);
    }
    Activate(root, parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

void World::DiscardDetached(GameObject* root) {
    // A tree that failed to build: never attached, never awoken; drop it without callbacks.
    std::vector<GameObject*> all{root};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (Transform* child : all[i]->transform_.Children())
            all.push_back(child->GetGameObject());
    root->transform_.DetachFromParent();
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            if (c->slot_ < slots_.size()) slots_[c->slot_] = nullptr, ++freeSlots_;
            c->MarkDead();
        }
        o->MarkDead();
        std::size_t index = o->worldIndex_;
        graveyard_.push_back(std::move(objects_[index]));
    }
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && o->IsAlive() && o->attached_) out.push_back(o.get());
    return out;
}

std::size_t World::ObjectCount() const {
    return AllObjects().size();
}

void World::RegisterComponent(Component* component) {
    component->slot_ = slots_.size();
    slots_.push_back(component);
}

void World::EnableComponent(Component* c, bool enabled) {
    if (enabled) {
        if (c->enabledInEffect_ || !c->IsAlive()) return;
        c->enabledInEffect_ = true;
        if (!c->started_ && !c->startQueued_ && !c->destroyPending_) {
            c->startQueued_ = true;
            startQueue_.emplace_back(c);
        }
        c->OnEnable();
    } else {
        if (!c->enabledInEffect_) return;
        c->enabledInEffect_ = false;
        c->OnDisable();
    }
}

void World::Activate(GameObject* object, bool parentActive) {
    bool now = parentActive && object->activeSelf_;
    if (now == object->activeInHierarchy_) return;
    if (!now) return Deactivate(object);
    object->activeInHierarchy_ = true;
    // Components may add components or destroy things: walk by index and re-check each one.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        if (!object->activeInHierarchy_ || !object->IsAlive()) return;
        Component* c = object->components_[i].get();
        if (!c->IsAlive() || c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->IsAlive() && c->enabled_ && object->activeInHierarchy_) EnableComponent(c, true);
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object->transform_.Children())
        children.emplace_back(child->GetGameObject());
    for (auto& child : children)
        if (child && object->activeInHierarchy_ && child->transform_.Parent() == &object->transform_)
            Activate(child.Get(), true);
}

void World::Deactivate(GameObject* object) {
    object->activeInHierarchy_ = false;
    StopRoutinesUnder(object);
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->IsAlive()) EnableComponent(c, false);
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object->transform_.Children())
        children.emplace_back(child->GetGameObject());
    for (auto& child : children)
        if (child && child->activeInHierarchy_) Deactivate(child.Get());
}

void World::RootChanged(GameObject* object, Transform* oldParent) {
    if (!object->attached_) return;
    if (!oldParent) {
        if (object->scene_) std::erase(object->scene_->roots_, object);
        object->scene_ = nullptr;
    }
    if (!object->transform_.Parent()) {
        object->scene_ = oldParent && oldParent->GetGameObject()->GetScene()
                             ? oldParent->GetGameObject()->GetScene()
                             : activeScene_.get();
        object->scene_->roots_.push_back(object);
    }
    Transform* parent = object->transform_.Parent();
    Activate(object, parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

void World::MoveToPersistent(GameObject* object) {
    GameObject* root = object->transform_.Root()->GetGameObject();
    if (root->scene_ == persistentScene_.get()) return;
    if (root->scene_) std::erase(root->scene_->roots_, root);
    root->scene_ = persistentScene_.get();
    persistentScene_->roots_.push_back(root);
}

void World::ScheduleDestroy(GameObject* object, float delay) {
    if (delay <= 0) {
        // Mark the subtree so that its components never start.
        std::vector<GameObject*> stack{object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->destroyPending_ = true;
            for (auto& c : o->components_)
                c->destroyPending_ = true;
            for (Transform* child : o->transform_.Children())
                stack.push_back(child->GetGameObject());
        }
    }
    destroys_.push_back({Ref<GameObject>(object), {}, time_.time + std::max(0.0f, delay)});
}

void World::ScheduleDestroy(Component* component, float delay) {
    if (delay <= 0) component->destroyPending_ = true;
    destroys_.push_back({{}, Ref<Component>(component), time_.time + std::max(0.0f, delay)});
}

void World::DestroyNow(GameObject* object) {
    if (!object->IsAlive()) return;
    std::vector<GameObject*> tree{object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform_.Children())
            tree.push_back(child->GetGameObject());
    for (GameObject* o : tree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_)
            c->destroyPending_ = true;
    }
    // OnDisable over the tree (parents first), then OnDestroy for everything that woke.
    if (object->activeInHierarchy_) Deactivate(object);
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->IsAlive() && c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
        }
    for (GameObject* o : tree)
        for (System* s : std::vector<System*>(systems_))
            s->OnObjectDestroyed(o);
    if (!object->IsAlive()) return; // destroyed again from inside OnDestroy
    if (object->transform_.Parent())
        object->transform_.DetachFromParent();
    else if (object->scene_)
        std::erase(object->scene_->roots_, object);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            StopRoutinesOf(c.get());
            CancelInvokes(c.get(), {}, true);
            if (c->slot_ < slots_.size() && slots_[c->slot_] == c.get())
                slots_[c->slot_] = nullptr, ++freeSlots_;
            c->MarkDead();
        }
        o->MarkDead();
        // The memory lives until the end of the frame: a callback of this object may still be running.
        graveyard_.push_back(std::move(objects_[o->worldIndex_]));
    }
}

void World::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    c->destroyPending_ = true;
    EnableComponent(c, false);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    if (!c->IsAlive()) return;
    StopRoutinesOf(c);
    CancelInvokes(c, {}, true);
    if (c->slot_ < slots_.size() && slots_[c->slot_] == c) slots_[c->slot_] = nullptr, ++freeSlots_;
    c->MarkDead();
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::ProcessDestroys() {
    for (std::size_t i = 0; i < destroys_.size();) {
        PendingDestroy& d = destroys_[i];
        if (d.due > time_.time + kEpsilon && (d.object || d.component)) {
            ++i;
            continue;
        }
        PendingDestroy item = std::move(d);
        destroys_.erase(destroys_.begin() + static_cast<std::ptrdiff_t>(i));
        if (item.object)
            DestroyNow(item.object.Get());
        else if (item.component)
            DestroyComponentNow(item.component.Get());
    }
}

void World::CollectGarbage() {
    componentGraveyard_.clear();
    graveyard_.clear();
    // Compact the object table and the component slots when a good share is empty.
    if (iterating_ == 0) {
        std::size_t live = 0;
        for (auto& o : objects_)
            if (o) {
                o->worldIndex_ = live;
                objects_[live++] = std::move(o);
            }
        objects_.resize(live);
        if (freeSlots_ > 64 && freeSlots_ * 4 > slots_.size()) {
            std::size_t n = 0;
            for (Component* c : slots_)
                if (c) {
                    c->slot_ = n;
                    slots_[n++] = c;
                }
            slots_.resize(n);
            freeSlots_ = 0;
        }
    }
}

// ---- the frame ----

void World::RunStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroyPending_ || !c->enabledInEffect_) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

template <class F> void World::ForEachComponent(F&& f) {
    ++iterating_;
    std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = slots_[i];
        if (c && c->started_ && c->enabledInEffect_) f(c);
    }
    --iterating_;
}

void World::Frame(double realSeconds) {
    TimeState& t = time_;
    double dt = def_.headless ? 1.0 / 60.0 : realSeconds;
    t.realTime += dt;
    double clamped = std::min(dt, static_cast<double>(def_.maximumDeltaTime));
    t.unscaledDelta = static_cast<float>(clamped);
    t.unscaledTime += clamped;
    t.delta = static_cast<float>(clamped * t.timeScale);
    t.time += clamped * t.timeScale;
    t.frame++;

    for (System* s : std::vector<System*>(systems_))
        s->BeginFrame();
    Resources::Poll();
    ProcessSceneLoad();

    RunStarts();
    t.accumulator += clamped * t.timeScale;
    int steps = 0;
    while (t.accumulator + kEpsilon >= def_.fixedDeltaTime && steps < 16) {
        t.accumulator -= def_.fixedDeltaTime;
        if (t.accumulator < 0) t.accumulator = 0;
        t.fixedTime += def_.fixedDeltaTime;
        t.inFixed = true;
        ForEachComponent([](Component* c) { c->FixedUpdate(); });
        for (System* s : std::vector<System*>(systems_))
            s->AfterFixedUpdate();
        t.fixedSteps++;
        ResumeRoutines(1);
        t.inFixed = false;
        ++steps;
    }
    if (steps == 16) t.accumulator = 0;

    RunStarts();
    ForEachComponent([](Component* c) { c->Update(); });
    ResumeRoutines(0);
    RunInvokes();
    ForEachComponent([](Component* c) { c->LateUpdate(); });
    for (System* s : std::vector<System*>(systems_))
        s->Render();
    ResumeRoutines(2);
    ProcessDestroys();
    for (System* s : std::vector<System*>(systems_))
        s->EndFrame();
    if (sceneLoad_ && !sceneLoad_->op) {
        std::string name = sceneLoad_->name;
        sceneLoad_.reset();
        LoadSceneNow(name);
    }
    CollectGarbage();
}

// ---- routines ----

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    if (!owner->IsAlive() || !owner->gameObject_ || !owner->gameObject_->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '",
                     owner->gameObject_ ? owner->gameObject_->Name() : std::string("?"), "' is inactive");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = Ref<Component>(owner);
    entry->ownerRaw = owner;
    entry->root = std::move(routine);
    auto handle = entry->root.GetHandle();
    handle.promise().chain = entry->chain.get();
    entry->chain->leaf = handle;
    RoutineEntry* raw = entry.get();
    RoutineId id = raw->id;
    routines_.push_back(std::move(entry));
    raw->running = true;
    raw->chain->leaf.resume();
    raw->running = false;
    if (raw->chain->done) raw->stopped = true;
    if (raw->stopped && iterating_ == 0) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [raw](auto& e) { return e.get() == raw; });
        if (it != routines_.end()) routines_.erase(it);
    }
    return id;
}

void World::EraseStoppedRoutines() {
    std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
}

void World::StopRoutine(Component* owner, RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id && e->ownerRaw == owner) e->stopped = true;
    if (iterating_ == 0) EraseStoppedRoutines();
}

void World::StopRoutinesOf(Component* owner) {
    for (auto& e : routines_)
        if (e->ownerRaw == owner) e->stopped = true;
    if (iterating_ == 0) EraseStoppedRoutines();
}

void World::StopRoutinesUnder(GameObject* object) {
    for (auto& e : routines_) {
        Component* c = e->owner.Get();
        if (!c || c->gameObject_->transform_.IsChildOf(&object->transform_)) e->stopped = true;
    }
    if (iterating_ == 0) EraseStoppedRoutines();
}

void World::ResumeRoutines(int phase) {
    ++iterating_;
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || e->chain->done || !e->owner) {
            e->stopped = true;
            continue;
        }
        const WaitState& w = e->chain->wait;
        bool ready = false;
        if (phase == 1)
            ready = w.kind == WaitKind::FixedStep && time_.fixedSteps > w.sinceFixed;
        else if (phase == 2)
            ready = w.kind == WaitKind::EndOfFrame && time_.frame >= w.sinceFrame;
        else if (time_.frame > w.sinceFrame) {
            switch (w.kind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::GameSeconds:
                ready = time_.time + kEpsilon >= w.until;
                break;
            case WaitKind::RealSeconds:
                ready = time_.unscaledTime + kEpsilon >= w.until;
                break;
            case WaitKind::Condition:
                ready = !w.condition || w.condition() == w.resumeWhen;
                break;
            default:
                break;
            }
        }
        if (!ready || e->stopped) continue;
        e->running = true;
        e->chain->wait = WaitState{};
        e->chain->leaf.resume();
        e->running = false;
        if (e->chain->done) e->stopped = true;
    }
    --iterating_;
    EraseStoppedRoutines();
}

// ---- delayed calls ----

void World::AddInvoke(Component* owner, std::string name, float delay, float period,
                      std::function<void()> call) {
    InvokeEntry e;
    e.owner = Ref<Component>(owner);
    e.ownerRaw = owner;
    e.name = std::move(name);
    e.due = time_.time + std::max(0.0f, delay);
    e.period = period > 0 ? period : -1;
    e.sinceFrame = time_.frame;
    e.call = std::move(call);
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(Component* owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (e.ownerRaw == owner && (all || e.name == name)) e.cancelled = true;
}

bool World::HasInvoke(const Component* owner, std::string_view name, bool any) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.ownerRaw == owner && e.owner && (any || e.name == name)) return true;
    return false;
}

void World::RunInvokes() {
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Calls may add invokes (reallocating the list): copy what is needed before calling.
        if (invokes_[i].cancelled || !invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.frame <= invokes_[i].sinceFrame || time_.time + kEpsilon < invokes_[i].due) continue;
        std::function<void()> call = invokes_[i].call;
        if (invokes_[i].period > 0)
            invokes_[i].due += invokes_[i].period;
        else
            invokes_[i].cancelled = true;
        if (call) call();
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---- scenes ----

void World::RequestScene(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    sceneLoad_ = std::make_unique<SceneLoad>();
    sceneLoad_->name = name;
    sceneLoad_->op = std::move(op);
}

void World::ProcessSceneLoad() {
    if (!sceneLoad_ || !sceneLoad_->op) return;
    SceneLoad& load = *sceneLoad_;
    AsyncOperation& op = *load.op;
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
            for (GameObject* b : built)
                DiscardDetached(b);
            Log::Error("Scene '", name, "' refused; the current scene stays");
            return false;
        }
        built.push_back(root);
    }
    for (System* s : std::vector<System*>(systems_))
        s->OnSceneUnloading();
    std::vector<Ref<GameObject>> old;
    for (GameObject* root : activeScene_->roots_)
        old.emplace_back(root);
    for (auto& root : old)
        if (root) DestroyNow(root.Get());
    activeScene_ = std::make_unique<Scene>(name);
    std::vector<Ref<GameObject>> fresh(built.begin(), built.end());
    for (auto& root : fresh)
        if (root) Attach(root.Get(), nullptr);
    Log::Info("Scene loaded: ", name);
    return true;
}

// ---- application events ----

void World::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    for (Component* c : std::vector<Component*>(slots_))
        if (c && c->IsAlive() && c->attachedForFind()) c->OnApplicationQuit();
    for (System* s : std::vector<System*>(systems_))
        s->OnQuit();
}

void World::NotifyPause(bool paused) {
    for (Component* c : std::vector<Component*>(slots_))
        if (c && c->IsAlive() && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

// ---- free functions ----

namespace SceneManager {
void LoadScene(const std::string& name) {
    World::Current().RequestScene(name, nullptr);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    World::Current().RequestScene(name, op);
    return op;
}
bool LoadSceneNow(const std::string& name) {
    return World::Current().LoadSceneNow(name);
}
Scene& GetActiveScene() {
    return World::Current().ActiveScene();
}
} // namespace SceneManager

} // namespace engine
