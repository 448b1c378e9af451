/*
 * Checks how JSON documents become objects, prefabs and scenes, and how bad ones are refused. Each
 * test writes small files into its own asset root, loads them by path without the extension, and
 * inspects the resulting tree or the logged error. Good documents are also serialized, read again
 * and copied, to show that values and references survive. Bad ones must leave no object behind and
 * must say where the fault is. The component types have to be registered before any document that
 * names them is instantiated.
 */
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "tests/support/asset_root.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Documents store the number and not the name: "mood": 2 reads as Happy.
enum class Mood { Calm = 0, Scared = 1, Happy = 2 };

// A plain struct, not a component, used both as a list item and as a single nested field. Its own
// field list lets the reader descend into it. A document may leave fields out, as the second wave
// in kFull does with its delay.
struct Wave {
    int count = 0;
    float delay = 0;
    static void DescribeFields(FieldList<Wave>& f) { f("count", &Wave::count)("delay", &Wave::delay); }
};

// Carries one field of each kind these tests read, from plain numbers to nested structs, lists,
// references and a loaded asset, so a single document can exercise them together.
struct Everything : Component {
    bool flag = false;
    int number = 0;
    std::uint32_t mask = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Vec2 offset;
    Vec3 spot;
    Color tint;
    std::vector<int> numbers;
    std::vector<Wave> waves;
    Wave first;
    Ref<GameObject> target;
    Ref<Everything> peer;
    std::shared_ptr<TextAsset> notes;

    // The strings are the keys used in documents, and a key that is not listed is refused as an
    // unknown field. Each call returns something that can be called again, which is what lets the
    // whole list be one expression.
    static void DescribeFields(FieldList<Everything>& f) {
        f("flag", &Everything::flag)("number", &Everything::number)("mask", &Everything::mask)(
            "ratio", &Everything::ratio)("precise", &Everything::precise)("label", &Everything::label)(
            "mood", &Everything::mood)("offset", &Everything::offset)("spot", &Everything::spot)(
            "tint", &Everything::tint)("numbers", &Everything::numbers)("waves", &Everything::waves)(
            "first", &Everything::first)("target", &Everything::target)("peer", &Everything::peer)(
            "notes", &Everything::notes);
    }
};

// Counts its own Awake calls, so a test can tell that a loaded component woke exactly once.
struct Counter : Component {
    int awoken = 0;
    void Awake() override { ++awoken; }
};

struct Documents : ::testing::Test {
    support::AssetRoot assets{support::AssetRoot::Behind::Nothing};
    World world;

    void SetUp() override {
        // The registered string is what a document puts in "type"; a name without a registration
        // is refused as an unknown component type.
        Registry::Register<Everything>("Everything");
        Registry::Register<Counter>("Counter");
        // Many tests here provoke errors on purpose, so echo is off while they run; the log itself
        // still records the lines they examine.
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(true); }
    void Write(const std::string& path, const std::string& text) { assets.Write(path, text); }
    // Instantiates a prefab path expecting failure; returns the logged error.
    std::string ExpectRefused(const std::string& path) {
        // Counted before anything is loaded, so an object left over from a half-built tree shows
        // up as a difference.
        std::size_t objects = world.ObjectCount();
        // Old entries are dropped so that the error returned below can only come from this
        // attempt.
        Log::Clear();
        // A document may be refused at either of two stages: loading gives no prefab, or
        // instantiating gives no object. Both end in a null result here. The cast below relies on
        // Prefab being the type asked for.
        auto prefab = Resources::TryLoad(path, typeid(Prefab));
        GameObject* made = prefab ? Instantiate(static_cast<Prefab&>(*prefab)) : nullptr;
        EXPECT_EQ(made, nullptr) << path;
        EXPECT_EQ(world.ObjectCount(), objects) << "nothing half-built may stay: " << path;
        auto lines = Log::TailLines(5);
        // Walks from the newest line back, so the last error among the five newest lines is
        // returned. With none there the result is empty, and the caller's search for its expected
        // text fails.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->level == LogLevel::Error) return it->text;
        return {};
    }
};

// References are paths from the document's root: "Child/Leaf" names an object two levels down, and
// adding "component" selects a component on the named object. The child's empty path leads back to
// the root, so the two peers form a cycle that reading, writing and copying must all cope with.
const char* kFull = R"({
  "name": "Root", "tag": "Player", "layer": 4, "active": true,
  "transform": {"position": [1, 2, 0.5], "rotation": 30, "scale": [2, -1]},
  "components": [{"type": "Everything", "flag": true, "number": -7, "ratio": 0.25, "precise": 0.1,
     "label": "héllo", "mood": 2, "offset": [1.5, -2], "spot": [1, 2, 3], "tint": "#FF000080",
     "numbers": [3, 1, 2], "waves": [{"count": 5, "delay": 2}, {"count": 3}], "first": {"count": 9},
     "target": {"$ref": "Child/Leaf"}, "peer": {"$ref": "Child", "component": "Everything"},
     "notes": "Notes"}],
  "children": [{"name": "Child", "components": [{"type": "Everything", "peer": {"$ref": ""}}],
                "children": [{"name": "Leaf", "active": false}]}]
})";

TEST_F(Documents, EveryFieldKindReadsAndRoundTrips) {
    Write("Prefabs/Full.json", kFull);
    Write("Notes.txt", "some notes");
    auto prefab = Resources::Load<Prefab>("Prefabs/Full");
    ASSERT_TRUE(prefab);
    GameObject* a = Instantiate(*prefab);
    ASSERT_NE(a, nullptr);
    auto* e = a->GetComponent<Everything>();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->number, -7);
    EXPECT_FLOAT_EQ(e->ratio, 0.25f);
    EXPECT_DOUBLE_EQ(e->precise, 0.1);
    EXPECT_EQ(e->label, "héllo");
    EXPECT_EQ(e->mood, Mood::Happy);
    EXPECT_EQ(e->offset, (Vec2{1.5f, -2}));
    EXPECT_EQ(e->spot, (Vec3{1, 2, 3}));
    // The last two hex digits of the tint are the alpha: 80 hex is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(e->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(e->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(e->waves.size(), 2u);
    EXPECT_EQ(e->waves[1].count, 3);
    EXPECT_EQ(e->first.count, 9);
    ASSERT_TRUE(e->target);
    EXPECT_EQ(e->target->Name(), "Leaf");
    ASSERT_TRUE(e->peer);
    EXPECT_EQ(e->peer->GetGameObject()->Name(), "Child");
    EXPECT_EQ(e->peer->peer.Get(), e) << "\"\" refers to the document's root";
    ASSERT_TRUE(e->notes);
    EXPECT_EQ(e->notes->text, "some notes");
    EXPECT_EQ(a->Tag(), "Player");
    EXPECT_EQ(a->Layer(), 4);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().y, -1);
    EXPECT_FALSE(a->GetTransform().Find("Child/Leaf")->GetGameObject()->ActiveSelf());

    // Writing and reading again gives the same document; a copy's references point into the copy.
    Json written = SerializeTree(*a);
    GameObject* b = InstantiateDocument(written, "round trip");
    ASSERT_NE(b, nullptr);
    // Comparing the two documents as a whole covers fields that have no check of their own above.
    EXPECT_EQ(SerializeTree(*b), written);
    GameObject* copy = Instantiate(*a);
    ASSERT_NE(copy, nullptr);
    auto* ce = copy->GetComponent<Everything>();
    // Climbs from the leaf through its parent to the root. If the copied reference still pointed
    // at the original leaf, this would arrive at the original's transform instead of the copy's.
    EXPECT_EQ(ce->target->GetTransform().Parent()->GetGameObject()->GetTransform().Parent(),
              &copy->GetTransform());
    EXPECT_EQ(copy->Name(), "Root(Clone)");
}

// The target lies outside the copied tree, so no path from the copied root can name it. The copy
// must keep pointing at the very same object, unlike references within the tree, which move to the
// copy.
TEST_F(Documents, CopyKeepsReferencesToObjectsOutsideTheTree) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Original");
    original->AddComponent<Everything>()->target = Ref<GameObject>(outside);
    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Everything>()->target.Get(), outside);
}

TEST_F(Documents, NestedPrefabInstancesTakeOverrides) {
    Write("Prefabs/Bee.json", R"({"name": "Bee", "components": [{"type": "Everything", "number": 1}],
        "children": [{"name": "Wing", "components": [{"type": "Everything", "label": "wing"}]}]})");
    Write("Prefabs/Hive.json", R"({"name": "Hive", "children": [
        {"prefab": "Prefabs/Bee", "name": "Bee1", "transform": {"position": [3, 0]},
         "overrides": [{"path": "", "component": "Everything", "fields": {"number": 5}},
                       {"path": "Wing", "component": "Everything", "fields": {"label": "big"}}]},
        {"prefab": "Prefabs/Bee", "name": "Bee2"}]})");
    GameObject* hive = Instantiate(*Resources::Load<Prefab>("Prefabs/Hive"));
    ASSERT_NE(hive, nullptr);
    // Each instance is found by the name given in the hive, which replaces the prefab's own name
    // "Bee".
    Transform* bee1 = hive->GetTransform().Find("Bee1");
    Transform* bee2 = hive->GetTransform().Find("Bee2");
    ASSERT_TRUE(bee1 && bee2);
    // An override's path starts at the instance and not at the hive: "" is the bee itself and
    // "Wing" its child.
    EXPECT_EQ(bee1->GetGameObject()->GetComponent<Everything>()->number, 5);
    EXPECT_EQ(bee1->Find("Wing")->GetGameObject()->GetComponent<Everything>()->label, "big");
    // The second instance has no overrides and keeps the prefab's values, which shows that the
    // first one's changes did not leak into the shared prefab.
    EXPECT_EQ(bee2->GetGameObject()->GetComponent<Everything>()->number, 1);
    EXPECT_EQ(bee2->Find("Wing")->GetGameObject()->GetComponent<Everything>()->label, "wing");
    EXPECT_FLOAT_EQ(bee1->Position().x, 3);
}

// Runs a table of documents, each with one fault. The expected text is mostly a JSON pointer to
// the faulty value followed by the reason, so a change in either the location or the wording
// breaks a case.
TEST_F(Documents, EachFaultIsRefusedWithFilePointerAndReason) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected; // substring of the error
    };
    // Several numbers would pass unnoticed if simply cast. 4294967300 is 2^32 + 4 and would wrap
    // to layer 4; 18446744073709551615 is 2^64 - 1 and would wrap to -1; -1 as an unsigned mask
    // would become 4294967295. 3e9 is above the int limit of 2147483647, and 1e39 is above the
    // float limit of about 3.4e38. A fraction such as 2.5 is reported as the wrong kind, not as
    // out of range.
    const Case cases[] = {
        {"Bad/Malformed.json", "{\"name\": ", "not valid JSON"},
        {"Bad/UnknownType.json", R"({"components": [{"type": "Nope"}]})",
         "/components/0/type: unknown component type \"Nope\""},
        {"Bad/UnknownField.json", R"({"components": [{"type": "Everything", "speeed": 1}]})",
         "/components/0/speeed: unknown field"},
        {"Bad/WrongKind.json", R"({"components": [{"type": "Everything", "number": "ten"}]})",
         "/components/0/number: expected an integer"},
        {"Bad/Vector.json", R"({"components": [{"type": "Everything", "offset": [1]}]})",
         "/components/0/offset: expected a vector"},
        {"Bad/Dangling.json",
         R"({"children": [{"components": [{"type": "Everything", "target": {"$ref": "Nowhere"}}]}]})",
         "/children/0/components/0/target: reference \"Nowhere\" does not resolve"},
        {"Bad/MissingPrefab.json", R"({"children": [{"prefab": "Prefabs/Ghost"}]})",
         "/children/0/prefab: prefab \"Prefabs/Ghost\""},
        {"Bad/Self.json", R"({"children": [{"prefab": "Bad/Self"}]})", "includes itself"},
        {"Bad/Layer.json", R"({"layer": "NoSuchLayer"})", "/layer: unknown layer"},
        {"Bad/Key.json", R"({"colour": 1})", "/colour: unknown key"},
        {"Bad/IntFromBigDouble.json", R"({"components": [{"type": "Everything", "number": 3e9}]})",
         "/components/0/number: 3000000000.0 is out of range"},
        {"Bad/IntFromHugeDouble.json", R"({"components": [{"type": "Everything", "number": 1e300}]})",
         "/components/0/number: 1e+300 is out of range"},
        {"Bad/IntFromBigInteger.json", R"({"components": [{"type": "Everything", "number": 3000000000}]})",
         "/components/0/number: 3000000000 is out of range"},
        {"Bad/IntFromFraction.json", R"({"components": [{"type": "Everything", "number": 2.5}]})",
         "/components/0/number: expected an integer"},
        {"Bad/NegativeMask.json", R"({"components": [{"type": "Everything", "mask": -1}]})",
         "/components/0/mask: -1 is out of range: expected an integer from 0 to 4294967295"},
        {"Bad/HugeEnum.json", R"({"components": [{"type": "Everything", "mood": 99999999999}]})",
         "/components/0/mood: 99999999999 is out of range"},
        {"Bad/ListItem.json",
         R"({"components": [{"type": "Everything", "numbers": [1, 18446744073709551615]}]})",
         "/components/0/numbers/1: 18446744073709551615 is out of range"},
        {"Bad/FloatBeyondRange.json", R"({"components": [{"type": "Everything", "ratio": 1e39}]})",
         "/components/0/ratio: 1e+39 is out of range"},
        {"Bad/VectorBeyondRange.json", R"({"transform": {"position": [0, -1e39]}})",
         "/transform/position/1: -1e+39 is out of range"},
        {"Bad/RotationBeyondRange.json", R"({"transform": {"rotation": 1e39}})",
         "/transform/rotation: 1e+39 is out of range"},
        {"Bad/BigLayer.json", R"({"layer": 4294967300})", "/layer: unknown layer 4294967300"},
        {"Bad/OverridePath.json",
         R"({"children": [{"prefab": "Prefabs/Plain", "overrides": [{"path": 5}]}]})",
         "/children/0/overrides/0/path: expected a string"},
        {"Bad/OverrideComponent.json",
         R"({"prefab": "Prefabs/Plain", "overrides": [{"path": "", "component": ["Everything"]}]})",
         "/overrides/0/component: expected a string"},
        {"Bad/OverrideEnabled.json",
         R"({"prefab": "Prefabs/Plain", "overrides": [{"path": "", "component": "Everything", "enabled": "no"}]})",
         "/overrides/0/enabled: expected a boolean"},
    };
    // The override cases need this prefab to exist; otherwise they would be refused for a missing
    // prefab before their own fault was reached.
    Write("Prefabs/Plain.json", R"({"name": "Plain", "components": [{"type": "Everything"}]})");
    for (const Case& c : cases) {
        Write(c.file, c.text);
        // Cuts the five characters of ".json", since resources are named without it:
        // "Bad/Self.json" becomes "Bad/Self", the same path that document uses to include itself.
        std::string path = std::string(c.file).substr(0, std::string(c.file).size() - 5);
        std::string error = ExpectRefused(path);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << " gave: " << error;
        EXPECT_NE(error.find(".json"), std::string::npos) << "the error names the file: " << error;
    }
}

// A tree of `depth` objects, each the only child of the one before.
std::string Nested(int depth) {
    std::string text;
    // Starts at 1 because the innermost "{}" is a level too: depth 1 gives "{}", and depth 3 gives
    // two wrappers around it. The loop after it closes as many as were opened.
    for (int i = 1; i < depth; ++i)
        text += R"({"children": [)";
    text += "{}";
    for (int i = 1; i < depth; ++i)
        text += "]}";
    return text;
}

TEST_F(Documents, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // The depth is far beyond the limit, so a reader that recursed before checking would risk
    // running out of stack instead of reporting an error.
    Write("Bad/Deep.json", Nested(20000));
    std::string error = ExpectRefused("Bad/Deep");
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error.substr(0, 300);
    // Exactly at the limit, to pin down that 256 levels are accepted and only deeper ones refused.
    Write("Prefabs/Deep.json", Nested(256));
    EXPECT_NE(Instantiate(*Resources::Load<Prefab>("Prefabs/Deep")), nullptr) << "256 levels still load";
}

// The counter sits on the root, ahead of the faulty child, so the fault comes after a valid
// component. The search includes inactive objects, so a leftover that was merely switched off
// would be found as well.
TEST_F(Documents, RefusedTreeNeverWakes) {
    Write("Bad/Late.json",
          R"({"components": [{"type": "Counter"}], "children": [{"components": [{"type": "Nope"}]}]})");
    ExpectRefused("Bad/Late");
    EXPECT_TRUE(FindObjectsOfType<Counter>(true).empty());
}

TEST_F(Documents, ScenesLoadByNameAndAsynchronouslyWithProgress) {
    Write("Scenes/One.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Counter"}]}, {"name": "B"}]})");
    Write("Scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("One"));
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().size(), 2u);
    // No frame has run since the load, so Awake has to happen within LoadSceneNow itself.
    EXPECT_EQ(FindObjectOfType<Counter>()->awoken, 1);
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "One") << "a broken scene leaves the current one";

    auto op = SceneManager::LoadSceneAsync("One");
    // While activation is held back, progress must stop at 0.9 and the operation must stay
    // unfinished, however many frames pass.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        world.Frame();
        progress.push_back(op->Progress());
    }
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    op->allowSceneActivation = true;
    // Two frames are enough to activate the scene once it is allowed.
    world.Frames(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
}

TEST_F(Documents, ResourcesLoadAsynchronouslyAndMissingOnesWarn) {
    Write("Notes.txt", "x");
    auto request = Resources::LoadAsync<TextAsset>("Notes");
    EXPECT_FALSE(request->IsDone());
    // The load is spread over frames: nothing is done at the call, half after the first frame, and
    // the asset is there after the second.
    world.Frame();
    EXPECT_FLOAT_EQ(request->Progress(), 0.5f);
    world.Frame();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->As<TextAsset>()->text, "x");
    // The count is taken first and compared as a difference, so earlier warnings do not matter.
    std::size_t warnings = Log::Count(LogLevel::Warning);
    EXPECT_EQ(Resources::Load<TextAsset>("Missing"), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
    EXPECT_EQ(Resources::Load<TextAsset>("../etc/passwd"), nullptr) << "paths stay inside the asset roots";
}

} // namespace
