/*
 * Checks the order and timing of component callbacks by comparing a shared journal of lines such
 * as "A.Awake" with the exact list expected. A test builds objects through Make, changes them
 * directly or from a hook inside a callback, steps the world, and empties the journal with Take.
 * Awake and OnEnable come from creation or activation itself, while Start and the updates need a
 * frame. Destruction is held back to the end of the frame unless DestroyImmediate is used. Later
 * tests cover component lookup by interface, the hooks a type leaves idle, and survival over a
 * scene change.
 */
#include "recorder.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using test::Journal;
using test::Recorder;

namespace {

struct Lifecycle : ::testing::Test {
    World world;
    // The journal is a function-local static that outlives each fixture, so lines from an earlier
    // test have to be dropped.
    void SetUp() override { Journal().clear(); }
    static Recorder* Make(const std::string& label, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(label, parent);
        test::NextLabel() = label;
        return go->AddComponent<Recorder>();
    }
    // Returns the lines and leaves the journal empty in one step, so each check sees just what
    // happened since the last Take.
    static std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdateDestroyAtFrameEnd) {
    Recorder* a = Make("A");
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"})) << "Start must never run inside the creating call";
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.Update"}));
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"A.Update"}));
    // The raw pointer cannot tell whether its object still exists, but a Ref turns false once it
    // is gone.
    engine::Ref<GameObject> ref(a->GetGameObject());
    engine::Destroy(a->GetGameObject());
    EXPECT_TRUE(ref) << "a destroyed object still answers until the frame ends";
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"A.Update", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, CreatedAndDestroyedInTheSameFrameNeverStarts) {
    Recorder* a = Make("A");
    engine::Destroy(a->GetGameObject());
    world.Frame();
    // The Frame call comes after Destroy, yet there is no Start and no Update. An object that has
    // already started still gets the Update of its last frame, as in the test above.
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, ActivationRunsParentsFirstAndDeactivationDisablesTheSubtree) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", &p->GetTransform());
    world.Frame();
    Take();
    p->GetGameObject()->SetActive(false);
    EXPECT_FALSE(c->GetGameObject()->ActiveInHierarchy());
    // ActiveSelf is the object's own flag and stays true; ActiveInHierarchy also depends on the
    // parents, so the inactive P turns it false for C.
    EXPECT_TRUE(c->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Take(), (Lines{"P.OnDisable", "C.OnDisable"}));
    world.Frame();
    EXPECT_TRUE(Take().empty()) << "inactive objects get no Update";
    p->GetGameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(Lifecycle, InactiveAtCreationWakesOnFirstActivation) {
    // The parent carries no Recorder, so the journal holds C's lines alone. C is made under an
    // inactive parent, which puts off even its Awake until the parent is activated.
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    Recorder* c = Make("C", &parent->GetTransform());
    EXPECT_TRUE(Take().empty());
    world.Frame();
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"C.Awake", "C.OnEnable"}));
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"C.Start", "C.Update"}));
    (void)c;
}

TEST_F(Lifecycle, DestroySelfInUpdate) {
    Recorder* a = Make("A");
    Make("B");
    // Destroy only marks the object here, so B still gets its Update and A's teardown lines follow
    // at the end of the frame.
    a->onUpdate = [](Recorder& r) { engine::Destroy(r.GetGameObject()); };
    Take();
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"A.Start", "B.Start", "A.Update", "B.Update", "A.OnDisable", "A.OnDestroy"}));
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"B.Update"}));
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(Lifecycle, InstantiateInOnEnable) {
    Recorder* a = Make("A");
    Take();
    a->onEnable = [](Recorder& r) {
        if (r.label == "A") Make("Spawned");
    };
    // The hook was set after Make had already run OnEnable, so the object is switched off and on
    // to make it fire.
    a->GetGameObject()->SetActive(false);
    a->GetGameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnEnable", "Spawned.Awake", "Spawned.OnEnable"}));
    // The spawned object joins the same first frame as A, and both Starts run before either
    // Update.
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"A.Start", "Spawned.Start", "A.Update", "Spawned.Update"}));
}

TEST_F(Lifecycle, DeactivateParentInStart) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", &p->GetTransform());
    c->onStart = [p](Recorder&) { p->GetGameObject()->SetActive(false); };
    Take();
    world.Frame();
    // P starts first; C's Start deactivates P, so neither gets an Update this frame.
    EXPECT_EQ(Take(), (Lines{"P.Start", "C.Start", "P.OnDisable", "C.OnDisable"}));
    // Both have started by now, but P is still inactive, so the whole subtree stays silent.
    world.Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DeactivatedBeforeStartStartsOnReactivation) {
    Recorder* a = Make("A");
    a->GetGameObject()->SetActive(false);
    world.Frame();
    // Throws away the Awake, OnEnable and OnDisable lines; the frame above gave no Start because A
    // was inactive.
    Take();
    a->GetGameObject()->SetActive(true);
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateButObjectStaysActive) {
    Recorder* a = Make("A");
    world.Frame();
    Take();
    a->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(Take(), (Lines{"A.OnDisable"}));
    a->SetEnabled(true);
    world.Frame();
    // No second Start: it ran in the first frame, and enabling the component again repeats only
    // OnEnable.
    EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A.Update"}));
}

TEST_F(Lifecycle, DestroyImmediateInsideOwnCallbackIsSafe) {
    Recorder* a = Make("A");
    engine::Ref<GameObject> ref(a->GetGameObject());
    // The running hook is a member of the very component it destroys, so that storage has to last
    // until the callback has returned.
    a->onUpdate = [](Recorder& r) { engine::DestroyImmediate(r.GetGameObject()); };
    Take();
    world.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.Update", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, ChildrenAreDestroyedWithTheirParent) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", &p->GetTransform());
    engine::Ref<Recorder> child(c);
    world.Frame();
    Take();
    engine::Destroy(p->GetGameObject());
    world.Frame();
    EXPECT_FALSE(child);
    // Both objects get their last Update, then OnDisable runs over the whole subtree before the
    // first OnDestroy, parent first in each pass.
    EXPECT_EQ(Take(),
              (Lines{"P.Update", "C.Update", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

TEST_F(Lifecycle, GetComponentInChildrenAndParentAndFind) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", &p->GetTransform());
    EXPECT_EQ(p->GetGameObject()->GetComponentsInChildren<Recorder>().size(), 2u);
    // The search begins at the object itself, so C finds its own Recorder and not P's.
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), c);
    EXPECT_EQ(p->GetTransform().Find("C"), &c->GetTransform());
    c->GetGameObject()->SetActive(false);
    // Inactive objects are left out by default; passing true brings C back into the count.
    EXPECT_EQ(p->GetGameObject()->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(p->GetGameObject()->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 2u);
}

// Interfaces a component may carry, the second one at an offset inside the object.
struct Noisy {
    virtual ~Noisy() = default;
    int volume = 1;
};
struct Shiny {
    virtual ~Shiny() = default;
    int shine = 2;
};
// With several polymorphic bases, converting a Lamp pointer to Noisy or Shiny changes the address,
// so a lookup must adjust the pointer as static_cast does.
struct Lamp : engine::Component, Noisy, Shiny {};
struct Bell : engine::Component, Noisy {};

// Lookups remember per type where an interface sits: the same answers as the runtime's cast, every time,
// for objects of several types in any order.
TEST_F(Lifecycle, ComponentLookupsFindInterfacesAtTheirOffsetEveryTime) {
    for (int round = 0; round < 3; ++round) {
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        Bell* bell = b->AddComponent<Bell>();
        Lamp* lamp = a->AddComponent<Lamp>();
        Lamp* second = a->AddComponent<Lamp>();
        // The miss is asked for first: a remembered "no Shiny" for Bell must not leak into the
        // answer for Lamp below.
        EXPECT_EQ(b->GetComponent<Shiny>(), nullptr);
        EXPECT_EQ(b->GetComponent<Noisy>(), static_cast<Noisy*>(bell));
        EXPECT_EQ(a->GetComponent<Shiny>(), static_cast<Shiny*>(lamp));
        // Reads through the found pointer: shine is 2 and volume is 1, so landing on the Noisy
        // part would show.
        EXPECT_EQ(a->GetComponent<Shiny>()->shine, 2);
        EXPECT_EQ(a->GetComponents<Shiny>(), (std::vector<Shiny*>{lamp, second}));
        EXPECT_EQ(static_cast<const GameObject*>(a)->GetComponent<Noisy>(), static_cast<Noisy*>(lamp));
        EXPECT_EQ(engine::FindObjectsOfType<Noisy>().size(), 3u);
        EXPECT_EQ(engine::FindObjectOfType<Bell>(), bell);
        // Removed at once so that the next round counts three Noisy components again, not six.
        engine::DestroyImmediate(a);
        engine::DestroyImmediate(b);
    }
}

// The frame calls only the hooks a type has, its own or a base's between it and Component, in the order
// the components were made.
struct Ticking : engine::Component {
    static inline std::vector<std::string> calls;
    std::string label;
    void Update() override { calls.push_back(label + ".Update"); }
};
struct TickingChild : Ticking {
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
};
struct Still : engine::Component {};

// The mask has a bit for each frame hook a type does not override. Still leaves all three idle;
// TickingChild inherits Update and adds LateUpdate, so only FixedUpdate remains.
static_assert(engine::IdleHooksOf<Still>() ==
              (engine::kIdleFixedUpdate | engine::kIdleUpdate | engine::kIdleLateUpdate));
static_assert(engine::IdleHooksOf<Ticking>() == (engine::kIdleFixedUpdate | engine::kIdleLateUpdate));
static_assert(engine::IdleHooksOf<TickingChild>() == engine::kIdleFixedUpdate);

TEST_F(Lifecycle, TheFrameCallsTheHooksATypeHasInTheOrderComponentsWereMade) {
    Ticking::calls.clear();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Still>();
    a->AddComponent<TickingChild>()->label = "first";
    GameObject::Create("B")->AddComponent<Still>();
    a->AddComponent<Ticking>()->label = "second";
    world.Frame();
    // "second" sits on the older object A but was added after B's component. All Update calls
    // finish before the first LateUpdate.
    EXPECT_EQ(Ticking::calls, (Lines{"first.Update", "second.Update", "first.LateUpdate"}));
}

TEST_F(Lifecycle, DontDestroyOnLoadSurvivesSceneChange) {
    Recorder* keep = Make("Keep");
    Recorder* drop = Make("Drop");
    engine::DontDestroyOnLoad(keep->GetGameObject());
    engine::Ref<Recorder> k(keep), d(drop);
    // Asserted, because the two checks below mean nothing if the load fails.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Empty"));
    EXPECT_TRUE(k);
    EXPECT_FALSE(d);
}

} // namespace
