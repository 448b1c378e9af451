/*
 * Checks the shipped templates against the code and data that use them: each loads without logged
 * errors, the bee table leads to a working bee, and every skin's dog animates, can be stung and
 * has the right shape. The tests load a prefab, instantiate it, inspect or play it, and most then
 * destroy it and run a frame before the next. Two tests split the dog's shape in two: the hit area
 * must fit each skin's pictures closely, while the rigidbody, solid boxes and joint must equal
 * those of the first dog in the catalogue.
 */
#include "actors_fixture.h"

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/sprite.h"
#include "game/actors/bee.h"
#include "game/actors/beehive.h"
#include "game/actors/dog.h"
#include "game/actors/dog_hit_area.h"
#include "game/progression/bee_data.h"
#include "game/progression/data_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <filesystem>

using game::actors::Bee;
using game::actors::Dog;
using game::actors::DogHitArea;
using game::actors::GAME_STATE;
using game::actors::HitBox;
using game::progression::BEE_TYPE;
using game::progression::BeeData;
using game::progression::DataManager;

using namespace actors_test;

namespace {

struct TemplateTest : ActorsTest {};

TEST_F(TemplateTest, EveryActorTemplateLoadsWithoutErrors) {
    // Counts the templates that got through, so that nearly empty folders cannot pass unnoticed;
    // see the lower bound at the end.
    int checked = 0;
    for (const char* folder : {"Bees", "Hives", "Dogs", "Items", "Effects", "Hints"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(INK_SOURCE_DIR "/assets/") + folder)) {
            // Folders are not searched deeper than their top level, and other file types are
            // skipped. The resource key is the folder and the file name without its extension,
            // such as "Bees/Bee".
            if (entry.path().extension() != ".json") continue;
            std::string path = std::string(folder) + "/" + entry.path().stem().string();
            // The count is taken anew for every template and compared after both loading and
            // instantiating, so an error logged in either step is blamed on the right path and
            // does not fail the templates after it.
            std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
            auto prefab = engine::Resources::Load<engine::Prefab>(path);
            ASSERT_TRUE(prefab) << path;
            engine::GameObject* made = engine::Instantiate(*prefab);
            EXPECT_NE(made, nullptr) << path;
            EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors) << path;
            // The check above lets the test go on after a failure, so a null result has to be
            // skipped here.
            if (made) engine::Destroy(made);
            world.Frame();
            ++checked;
        }
    EXPECT_GE(checked, 25);
}

TEST_F(TemplateTest, TheSharedBeeTableNamesTheBeeTemplate) {
    BeeData* table = BeeData::Instance();
    ASSERT_NE(table, nullptr);
    auto prefab = table->GetBeePrefab(BEE_TYPE::Normal);
    ASSERT_TRUE(prefab);
    engine::GameObject* bee = engine::Instantiate(*prefab);
    EXPECT_NE(bee->GetComponent<Bee>(), nullptr);
    // The sprite is a reference stored in the template; this shows that it resolves to something
    // once the bee is instantiated.
    EXPECT_NE(bee->GetComponent<Bee>()->sprite.Get(), nullptr);
}

TEST_F(TemplateTest, EverySkinsDogPlaysItsIdleOnTheRig) {
    for (const char* skin : {"corgi", "dalmatian", "pug", "husky", "poodle", "choco", "golden", "beagle",
                             "shiba", "westie", "boxer", "midnight", "mint"}) {
        auto prefab = engine::Resources::Load<engine::Prefab>(std::string("Dogs/") + skin);
        ASSERT_TRUE(prefab) << skin;
        engine::GameObject* object = engine::Instantiate(*prefab);
        auto* dog = object->GetComponent<Dog>();
        ASSERT_NE(dog, nullptr);
        dog->Init(1, true, false);
        // No frame runs between Init and this check, so the idle must already be chosen when Init
        // returns.
        EXPECT_EQ(dog->myAnim->CurrentAnimation(), "idle_1") << skin;
        EXPECT_TRUE(object->CompareTag("Dog"));
        engine::Destroy(object);
        world.Frame();
    }
}

// The dog's hit area is its whole picture: a shipped bee that flies into the head, from above or from
// either side, stings it; one that passes just over the ears does not.
TEST_F(TemplateTest, ABeeThatTouchesTheDogsHeadStingsIt) {
    auto bee = engine::Resources::Load<engine::Prefab>("Bees/Bee");
    ASSERT_TRUE(bee);
    // At speed 3 for 0.9 seconds a bee covers 2.7 units, enough to cross the head: from the left
    // it would go from x = -1.8 to 0.9, from above from 2.2 down to -0.5. The last one flies from
    // -2.2 to 0.5 at height 1.75, so it passes over the left ear and the middle of the head.
    struct Case {
        const char* what;
        engine::Vec2 from, velocity;
        bool stings;
    } cases[] = {
        {"onto the ears from above", {0.3f, 2.2f}, {0, -3}, true},
        {"into the head from the left", {-1.8f, 0.9f}, {3, 0}, true},
        {"into the head from the right", {1.8f, 0.8f}, {-3, 0}, true},
        {"just over the ears", {-2.2f, 1.75f}, {3, 0}, false},
    };
    host->Set(GAME_STATE::PLAY);
    for (const char* skin : {"corgi", "dalmatian", "pug", "husky", "poodle", "choco", "golden", "beagle",
                             "shiba", "westie", "boxer", "midnight", "mint"})
        for (const Case& c : cases) {
            auto prefab = engine::Resources::Load<engine::Prefab>(std::string("Dogs/") + skin);
            ASSERT_TRUE(prefab) << skin;
            engine::GameObject* object = engine::Instantiate(*prefab, {}, 0, &host->GetTransform());
            auto* dog = object->GetComponent<Dog>();
            dog->Init(0, false, false); // held in place, as while the player draws
            // The list is replaced, not extended, so the host knows just the dog of this case and
            // holds none from earlier rounds.
            host->dogs = {engine::Ref<engine::GameObject>(object)};
            engine::GameObject* flier =
                engine::Instantiate(*bee, engine::Vec3(c.from.x, c.from.y, 0), 0, &host->GetTransform());
            flier->GetComponent<Bee>()->FlyToTarget(c.velocity, c.velocity.x < 0, false, {});
            Run(0.9f); // within the launch flight: the bee flies straight
            EXPECT_EQ(dog->isDead, c.stings) << skin << ": a bee " << c.what;
            engine::Destroy(flier);
            engine::Destroy(object);
            world.Frame();
        }
}

} // namespace

namespace {

// Every picture of a skin's dog, in the setup pose, lies inside the dog's hit area: bees and hazards
// that touch the dog, ear tips and hat included, reach it. No box reaches past the pictures it holds
// (within the thousandth the tool rounds to), and the solid boxes the levels are tuned on stay two.
TEST_F(TemplateTest, EverySkinsHitBoxesCoverItsWholePicture) {
    auto data = engine::Resources::Load<engine::anim::SkeletonData>("Skeletons/dog");
    ASSERT_TRUE(data);
    // Allows for float rounding when a corner lies exactly on a box's edge.
    const float margin = 1e-4f;
    for (const std::string& skin : data->SkinNames()) {
        if (skin == "default") continue;
        auto prefab = engine::Resources::Load<engine::Prefab>("Dogs/" + skin);
        ASSERT_TRUE(prefab) << skin;
        engine::GameObject* dog = engine::Instantiate(*prefab);
        ASSERT_NE(dog, nullptr);
        std::vector<engine::physics::BoxCollider2D*> boxes =
            dog->GetComponents<engine::physics::BoxCollider2D>();
        ASSERT_EQ(boxes.size(), 2u) << skin;
        auto* area = dog->GetComponent<DogHitArea>();
        ASSERT_NE(area, nullptr) << skin;
        ASSERT_FALSE(area->boxes.empty()) << skin;
        engine::Transform& anim = *dog->GetTransform().Find("Anim");
        // Takes a point from the skeleton's space to the dog's, where the hit boxes are given.
        // Only the Anim child's position and scale enter; its rotation is taken as zero.
        const engine::Affine2 toDog = engine::Affine2::TRS({anim.LocalPosition().x, anim.LocalPosition().y},
                                                           0, {anim.LocalScale().x, anim.LocalScale().y});
        // No animation is applied, which leaves the skeleton in its setup pose. The skin has to be
        // set before attachments are looked up, and the world transforms updated before the bones
        // are read.
        engine::anim::Skeleton skeleton(data);
        ASSERT_TRUE(skeleton.SetSkin(skin));
        skeleton.UpdateWorldTransform();
        int corners = 0;
        // Per hit box, how far the picture corners inside it reach: left, bottom, right, top.
        std::vector<std::array<float, 4>> reach(area->boxes.size(), {1e9f, 1e9f, -1e9f, -1e9f});
        for (std::size_t s = 0; s < data->slots.size(); ++s) {
            const engine::anim::Attachment* a = skeleton.CurrentAttachment(static_cast<int>(s));
            // A slot may show nothing in this pose or skin; it has no corners to check.
            if (!a) continue;
            auto sprite = engine::Resources::Load<engine::render::Sprite>(a->sprite);
            ASSERT_TRUE(sprite) << a->sprite;
            const engine::Vec2 half = sprite->WorldSize() * 0.5f;
            // Read from right to left: the picture is placed on its bone, the bone in the
            // skeleton, and the skeleton on the dog. Swapping the factors would put the corners
            // elsewhere.
            const engine::Affine2 place =
                toDog * skeleton.Bones()[static_cast<std::size_t>(data->slots[s].bone)].world *
                engine::Affine2::TRS({a->x, a->y}, a->rotation, {a->scaleX, a->scaleY});
            // The corners are those of the picture's whole rectangle, centred on its attachment
            // point, so transparent borders count too.
            for (engine::Vec2 c : {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, -half.y},
                                   engine::Vec2{-half.x, half.y}, engine::Vec2{half.x, half.y}}) {
                const engine::Vec2 p = place.Apply(c);
                bool inside = false;
                // The loop does not stop at the first match: a corner where boxes overlap counts
                // towards the reach of each of them, or the later ones could look too wide.
                for (std::size_t b = 0; b < area->boxes.size(); ++b) {
                    const engine::Vec2 o = area->boxes[b].offset, h = area->boxes[b].size * 0.5f;
                    if (std::abs(p.x - o.x) > h.x + margin || std::abs(p.y - o.y) > h.y + margin) continue;
                    inside = true;
                    reach[b] = {std::min(reach[b][0], p.x), std::min(reach[b][1], p.y),
                                std::max(reach[b][2], p.x), std::max(reach[b][3], p.y)};
                }
                EXPECT_TRUE(inside) << skin << ": " << a->sprite << " reaches (" << p.x << ", " << p.y << ")";
                ++corners;
            }
        }
        // Each picture gives four corners, so more than 40 means at least eleven pictures were
        // found. Without this, a skin whose pictures are missing would pass with nothing checked.
        EXPECT_GT(corners, 40) << skin;
        for (std::size_t b = 0; b < area->boxes.size(); ++b) {
            const HitBox& box = area->boxes[b];
            const engine::Vec2 lo = box.offset - box.size * 0.5f, hi = box.offset + box.size * 0.5f;
            // The largest gap on the four sides between a box's edge and the outermost corner
            // inside it. An edge at -0.5 with its nearest corner at -0.499 leaves 0.001 and
            // passes; a corner at -0.498 leaves 0.002 and fails. A box that holds no corner keeps
            // its starting values of 1e9 and fails as well.
            const float slack =
                std::max({reach[b][0] - lo.x, reach[b][1] - lo.y, hi.x - reach[b][2], hi.y - reach[b][3]});
            EXPECT_LE(slack, 0.0011f) << skin << ": hit box " << b << " is wider than its pictures";
        }
        engine::Destroy(dog);
        world.Frame();
    }
}

} // namespace

namespace {

// The level templates of the shipped skins, in catalogue order: the first is the dog a new player wears.
std::vector<std::string> CatalogueDogs() {
    std::vector<std::string> dogs;
    // The catalogue is read from the prefab's JSON document without instantiating it, so no
    // manager comes to life in the test.
    auto manager = engine::Resources::Load<engine::Prefab>(DataManager::RESOURCE_PATH);
    // An empty list is the sign of failure; the caller's lower bound on the number of dogs turns
    // it into a failed test.
    if (!manager) return dogs;
    // Missing keys fall back to empty values, so components of other types and entries without
    // skins are passed over quietly. The order of the skins is kept, because the caller uses the
    // first as its reference.
    for (const engine::Json& component : manager->document.value("components", engine::Json::array()))
        if (component.value("type", "") == "DataDog")
            for (const engine::Json& skin : component.value("skins", engine::Json::array()))
                dogs.push_back("Dogs/" + skin.value("prefab", ""));
    return dogs;
}

// Everything that makes the dog move, weigh and block, as its fields would be saved.
engine::Json SolidBody(const engine::GameObject& dog) {
    engine::WriteContext ctx;
    engine::Json body{{"tag", dog.Tag()}, {"layer", dog.Layer()}};
    // The search includes children, so a body hidden deeper in a skin's template shows up as a
    // difference. A list comes into being with its first entry: a dog without any joint has no
    // "joints" key and so differs from one that has.
    for (const auto* rigidbody : dog.GetComponentsInChildren<engine::physics::Rigidbody2D>(true))
        body["rigidbodies"].push_back(
            engine::WriteFields(engine::FieldsOf<engine::physics::Rigidbody2D>(), rigidbody, ctx));
    for (const auto* box : dog.GetComponentsInChildren<engine::physics::BoxCollider2D>(true))
        body["boxes"].push_back(
            engine::WriteFields(engine::FieldsOf<engine::physics::BoxCollider2D>(), box, ctx));
    for (const auto* joint : dog.GetComponentsInChildren<engine::physics::TargetJoint2D>(true))
        body["joints"].push_back(
            engine::WriteFields(engine::FieldsOf<engine::physics::TargetJoint2D>(), joint, ctx));
    // Counts colliders of every shape, which catches an added circle, say, that the list of boxes
    // would miss.
    body["colliders"] = dog.GetComponentsInChildren<engine::physics::Collider2D>(true).size();
    return body;
}

// A skin is art: every shipped skin's dog has the default dog's rigidbody, solid boxes and joint, so a
// level plays the same whichever dog the player wears. Only the hit area follows the pictures.
TEST_F(TemplateTest, EverySkinsDogHasTheDefaultDogsSolidBody) {
    const std::vector<std::string> dogs = CatalogueDogs();
    ASSERT_GE(dogs.size(), 13u);
    engine::Json reference;
    for (const std::string& path : dogs) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_TRUE(prefab) << path;
        engine::GameObject* dog = engine::Instantiate(*prefab);
        ASSERT_NE(dog, nullptr) << path;
        const engine::Json body = SolidBody(*dog);
        // The JSON value starts out null, so the first dog becomes the reference. Its counts are
        // checked just once, since equality carries them to the other skins: two boxes and two
        // colliders together mean that the boxes are the only colliders.
        if (reference.is_null()) {
            reference = body;
            ASSERT_EQ(body["rigidbodies"].size(), 1u) << path;
            ASSERT_EQ(body["boxes"].size(), 2u) << path;
            ASSERT_EQ(body["colliders"], 2u) << path;
        }
        // Compares all saved fields exactly, with no tolerance, and lists in order: the same two
        // boxes in swapped order would count as a difference. The message prints the whole body so
        // that the odd field can be found.
        EXPECT_EQ(body, reference) << path << " differs from the default dog " << dogs.front() << ":\n"
                                   << body.dump(1);
        engine::Destroy(dog);
        world.Frame();
    }
}

} // namespace
