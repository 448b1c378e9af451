/*
 * Runs the game world: it owns the game objects, switches them on and off, drives their
 * components' callbacks through each frame and tears them down. A new tree is attached and then
 * activated from the top, which wakes and enables components and queues their starts. Frame
 * advances the clocks, runs queued starts, fixed steps, updates, late updates and rendering, and
 * carries out due destroys near its end. Destroyed objects and components move to graveyards
 * instead of being freed at once, because one of their callbacks may still be running;
 * CollectGarbage, last in the frame, frees them and compacts the tables.
 */
#include "engine/core/world.h"

#include "engine/core/detail/world_entries.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"

#include <algorithm>

namespace engine {
namespace {
World* gCurrent = nullptr;
} // namespace

// previous_ takes the old current world before the body replaces it, and the destructor puts it
// back. Worlds therefore nest and must be destroyed in reverse order of creation: with A made
// before B, destroying B makes A current again.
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
    invokesByOwner_.clear();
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
    // Restored after the clears above, so code run by those destructors still finds this world
    // through Current.
    gCurrent = previous_;
}

// Dereferences the pointer unchecked, so a world must exist; Exists tells whether one does.
World& World::Current() {
    return *gCurrent;
}
bool World::Exists() {
    return gCurrent != nullptr;
}

// Adding a system twice keeps its first place in the order, so each hook reaches it once per pass.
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
    // Must match the entry's place in objects_: the destroy paths move the object out by this
    // index, and compaction rewrites it.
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
        // A root already hooked to this parent is left as it is, so it is not listed twice among
        // the children.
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
        ++objectHoles_;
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
    // A set idle bit keeps the component out of that hook's list. With only kIdleUpdate set it
    // joins lists 0 and 2, and the update walk never visits it.
    static constexpr unsigned char kIdle[3] = {kIdleFixedUpdate, kIdleUpdate, kIdleLateUpdate};
    for (std::size_t hook = 0; hook < hooked_.size(); ++hook)
        if (!(component->idleHooks_ & kIdle[hook])) hooked_[hook].push_back(component);
}

void World::EnableComponent(Component* c, bool enabled) {
    if (enabled) {
        if (c->enabledInEffect_ || !c->IsAlive()) return;
        // Set before the callback, so a nested call with the same value returns early and OnEnable
        // is not repeated.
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

// Brings an object in line with its parent's state and its own activeSelf_, and calls back only on
// a change. If an inactive object stays inactive, its subtree is not visited at all. An object's
// components wake before those of its children.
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
    // Awake and OnEnable may destroy or re-parent children, so the walk uses a snapshot of Refs
    // and checks again that each child still exists and still belongs here.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object->transform_.Children())
        children.emplace_back(child->GetGameObject());
    for (auto& child : children)
        if (child && object->activeInHierarchy_ && child->transform_.Parent() == &object->transform_)
            Activate(child.Get(), true);
}

// Switches off a subtree, parents first, stopping routines before any OnDisable runs. activeSelf_
// is left alone, so a later Activate brings back just the children that were active in their own
// right.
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

// Keeps the scenes' root lists right after a parent change; a null oldParent means that the object
// was a root. It then re-evaluates the active state, which may run enable or disable callbacks.
void World::RootChanged(GameObject* object, Transform* oldParent) {
    if (!object->attached_) return;
    if (!oldParent) {
        if (object->scene_) std::erase(object->scene_->roots_, object);
        object->scene_ = nullptr;
    }
    if (!object->transform_.Parent()) {
        // A child that becomes a root stays in its old parent's scene, so leaving a persistent
        // parent does not move it to the active scene.
        object->scene_ = oldParent && oldParent->GetGameObject()->GetScene()
                             ? oldParent->GetGameObject()->GetScene()
                             : activeScene_.get();
        object->scene_->roots_.push_back(object);
    }
    Transform* parent = object->transform_.Parent();
    Activate(object, parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

// Moves the whole tree, since scenes list just their roots: passing a grandchild takes its topmost
// ancestor along.
void World::MoveToPersistent(GameObject* object) {
    GameObject* root = object->transform_.Root()->GetGameObject();
    if (root->scene_ == persistentScene_.get()) return;
    if (root->scene_) std::erase(root->scene_->roots_, root);
    root->scene_ = persistentScene_.get();
    persistentScene_->roots_.push_back(root);
}

// Queues the destroy against scaled time: at time 10, a delay of 2 is due at 12, and a delay of -1
// is due at 10. A positive delay leaves the subtree unmarked, so its components can still start
// and run until then.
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
    // Appending children during an indexed walk lists every parent before its children. The list
    // is fixed before any callback runs.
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
                // Set before the call, so a nested destroy from inside OnDestroy does not call it
                // a second time.
                c->destroyed_ = true;
                c->OnDestroy();
            }
        }
    // Systems hear of each object before the tree is unhooked from its parent or scene.
    for (GameObject* o : tree)
        for (System* s : std::vector<System*>(systems_))
            s->OnObjectDestroyed(o);
    if (!object->IsAlive()) return; // destroyed again from inside OnDestroy
    if (object->transform_.Parent())
        object->transform_.DetachFromParent();
    else if (object->scene_)
        std::erase(object->scene_->roots_, object);
    // Backwards through the parents-first list, so descendants are marked dead before their
    // ancestors.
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
        ++objectHoles_;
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
    // OnDisable or OnDestroy may have destroyed this component already; going on would release it
    // twice.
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
        if (d.due > time_.time + detail::kTimeEpsilon && (d.object || d.component)) {
            ++i;
            continue;
        }
        // Taken out of the list before any callback, because a callback may schedule more destroys
        // and reallocate destroys_. The index stays put, as the next entry slides into this place.
        // Since the size is read again each time, a zero-delay destroy added by a callback is
        // handled in this same pass.
        PendingDestroy item = std::move(d);
        destroys_.erase(destroys_.begin() + static_cast<std::ptrdiff_t>(i));
        if (item.object)
            DestroyNow(item.object.Get());
        else if (item.component)
            DestroyComponentNow(item.component.Get());
    }
}

void World::CollectGarbage() {
    // hooked_ holds raw pointers, so the dead must leave it before the graveyards free their
    // memory.
    if (!componentGraveyard_.empty() || !graveyard_.empty())
        for (auto& list : hooked_)
            std::erase_if(list, [](const Component* c) { return !c->IsAlive(); });
    componentGraveyard_.clear();
    graveyard_.clear();
    // Close the object table's holes (a frame that destroyed nothing has none) and compact the component
    // slots when a good share is empty.
    if (iterating_ == 0) {
        if (objectHoles_ > 0) {
            std::size_t live = 0;
            // Slides live objects down in order: A, hole, B becomes A, B, with B's index now 1. An
            // object already in place is moved onto itself, which a unique_ptr survives.
            for (auto& o : objects_)
                if (o) {
                    o->worldIndex_ = live;
                    objects_[live++] = std::move(o);
                }
            objects_.resize(live);
            objectHoles_ = 0;
        }
        // With 1000 slots, 300 empty ones trigger compaction (1200 > 1000) but 200 do not (800).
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
    // The size is read again each pass, so components enabled by a Start are started in the same
    // run. One that is disabled by now is dropped with startQueued_ cleared, and enabling it later
    // queues it again.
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

template <class F> void World::ForEachComponent(int hook, F&& f) {
    ++iterating_;
    // Indexed: a call may register components, which lands them past `n`.
    std::vector<Component*>& list = hooked_[static_cast<std::size_t>(hook)];
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->IsAlive() && c->started_ && c->enabledInEffect_) f(c);
    }
    --iterating_;
}

// realTime advances by the full frame, unscaledTime by the clamped one, and time by the clamped
// one times timeScale. With timeScale 0, Update still runs but delta is 0 and no new fixed steps
// accumulate.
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

    // Iterates over a copy, as do the other system loops, so a hook may add or remove systems
    // without breaking the loop.
    for (System* s : std::vector<System*>(systems_))
        s->BeginFrame();
    Resources::Poll();
    ProcessSceneLoad();

    RunStarts();
    t.accumulator += clamped * t.timeScale;
    int steps = 0;
    // Headless frames of 1/60 s against the default 0.02 s step give no step in the first frame
    // and one in each of the next five. The epsilon lets a rounding shortfall still count as a
    // step, which can leave a slightly negative remainder, hence the clamp to 0.
    while (t.accumulator + detail::kTimeEpsilon >= def_.fixedDeltaTime && steps < 16) {
        t.accumulator -= def_.fixedDeltaTime;
        if (t.accumulator < 0) t.accumulator = 0;
        t.fixedTime += def_.fixedDeltaTime;
        t.inFixed = true;
        ForEachComponent(0, [](Component* c) { c->FixedUpdate(); });
        for (System* s : std::vector<System*>(systems_))
            s->AfterFixedUpdate();
        t.fixedSteps++;
        ResumeRoutines(1);
        t.inFixed = false;
        ++steps;
    }
    // Drops the backlog at the cap, so that one slow frame does not burden the next. A clamped 1/3
    // s frame at the default step holds 16.67 steps: 16 run and the rest is discarded.
    if (steps == 16) t.accumulator = 0;

    // Components enabled during the fixed steps get their Start before the first Update.
    RunStarts();
    ForEachComponent(1, [](Component* c) { c->Update(); });
    ResumeRoutines(0);
    RunInvokes();
    ForEachComponent(2, [](Component* c) { c->LateUpdate(); });
    for (System* s : std::vector<System*>(systems_))
        s->Render();
    ResumeRoutines(2);
    ProcessDestroys();
    for (System* s : std::vector<System*>(systems_))
        s->EndFrame();
    if (sceneLoad_ && !sceneLoad_->op) {
        // The name is copied and the request cleared before loading, so a new request made during
        // the load is not wiped afterwards.
        std::string name = sceneLoad_->name;
        sceneLoad_.reset();
        LoadSceneNow(name);
    }
    CollectGarbage();
}

// ---- application events ----

void World::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    // Walks a copy because callbacks may register components; those added meanwhile are not
    // notified.
    for (Component* c : std::vector<Component*>(slots_))
        if (c && c->IsAlive() && c->attachedForFind()) c->OnApplicationQuit();
    for (System* s : std::vector<System*>(systems_))
        s->OnQuit();
}

void World::NotifyPause(bool paused) {
    for (Component* c : std::vector<Component*>(slots_))
        if (c && c->IsAlive() && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

} // namespace engine
