/*
 * Follows a dog through idling, fear, death and victory, and checks its animation, markers, body
 * and effect on the level. Rig supplies a minimal skeleton with the clip names the tests use, and
 * NewDog wires it to a dog that is registered on the host. After that Init picks the idle clip and
 * body mode, OnPlay frees the body and starts the fear countdown, and damage or a WIN state ends
 * the story. Two small index functions and AnimationShow are tested on their own.
 */
#include "actors_fixture.h"

#include "engine/anim/skeleton_data.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/target_joint2d.h"
#include "game/actors/dog.h"

using game::actors::Dog;
using game::actors::DOG_ANIM_IDLE;
using game::actors::DogAnimation;
using game::actors::FearStepSeconds;
using game::actors::GAME_STATE;
using game::actors::WinIndex;
using toolkit::AnimationShow;

using namespace actors_test;
using engine::Vec2;

namespace {

// A rig with one bone and an animation per name the dog plays.
std::shared_ptr<engine::anim::SkeletonData> Rig() {
    // Each clip lasts 0.5 s and keeps the bone still, so tests can tell by time alone when a start
    // clip has given way to its loop.
    std::string animations;
    for (const char* name :
         {"idle_0", "idle_1", "idle_2", "scared_0", "scared_1", "scared_2", "scared_loop_0", "scared_loop_1",
          "scared_loop_2", "die", "win_1", "win_2", "win_loop_1", "win_loop_2"})
        animations += std::string(animations.empty() ? "" : ",") + "\"" + name +
                      R"(": {"duration": 0.5, "bones": {"root": {"rotate": [{"time": 0, "value": 0}]}}})";
    std::string error;
    auto data = engine::anim::ParseSkeleton(
        engine::Json::parse(
            R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {}}, "animations": {)" +
            animations + "}}"),
        "rig.json", error, false);
    // This check does not stop the test. A bad rig is reported with the parser's message and the
    // empty pointer is still returned.
    EXPECT_TRUE(data) << error;
    return data;
}

struct DogTest : ActorsTest {
    Dog* NewDog(Vec2 at = {}) {
        engine::GameObject* object = Make(kDogJson, at);
        auto* skeleton = object->AddComponent<engine::anim::SkeletonAnimation>();
        skeleton->skeletonData = Rig();
        auto* anim = object->AddComponent<DogAnimation>();
        // The clip lists and myAnim have to be filled before Init is called, because Init already
        // plays an idle clip.
        anim->idles = {"idle_0", "idle_1", "idle_2"};
        anim->scareds = {"scared_0", "scared_1", "scared_2"};
        anim->scaredsLoop = {"scared_loop_0", "scared_loop_1", "scared_loop_2"};
        anim->dies = {"die"};
        anim->wins = {"win_1", "win_2"};
        anim->winsLoop = {"win_loop_1", "win_loop_2"};
        auto* dog = object->GetComponent<Dog>();
        dog->myAnim = engine::Ref<DogAnimation>(anim);
        dog->itemTickPrefab = MakePrefab(R"({"name": "Tick"})");
        dog->itemXPrefab = MakePrefab(R"({"name": "Cross"})");
        dog->effectDiePrefab = MakePrefab(R"({"name": "Burst"})");
        host->dogs.emplace_back(object);
        return dog;
    }
    // Counts by name over the whole world, so a marker left by an earlier case would be counted
    // too. The templates from MakePrefab do not appear in this count.
    static int Markers(const char* name) {
        int n = 0;
        for (auto* object : engine::World::Current().AllObjects())
            n += object->Name() == name;
        return n;
    }
};

TEST_F(DogTest, FearStepsComeAtAThirdAndTwoThirdsOfTheCountdownRounded) {
    struct Case {
        int countdown, first, second;
    };
    // One third of 10 is 3.33 and rounds to 3, two thirds are 6.67 and round to 7. For 20 the same
    // steps give 6.67, so 7, and 13.33, so 13.
    for (const Case& c : {Case{10, 3, 7}, Case{20, 7, 13}, Case{15, 5, 10}}) {
        EXPECT_EQ(FearStepSeconds(c.countdown, 1), c.first) << c.countdown;
        EXPECT_EQ(FearStepSeconds(c.countdown, 2), c.second) << c.countdown;
    }
    // Has to be set before OnPlay, since the fear steps are derived from the level's time.
    host->levelTime = 10;
    Dog* dog = NewDog();
    dog->Init(0, true, false);
    host->Set(GAME_STATE::PLAY);
    dog->OnPlay();
    DogAnimation* anim = dog->myAnim.Get();
    EXPECT_EQ(anim->CurrentAnimation(), "scared_0");
    // The runs add up to 2.9, 3.1 and 7.0 s, which brackets the step at 3 and reaches the one at
    // 7.
    Run(2.9f);
    // Only the absence of the next step is checked, because the first 0.5 s clip has ended long
    // before 2.9 s.
    EXPECT_NE(anim->CurrentAnimation(), "scared_1");
    Run(0.2f);
    EXPECT_EQ(anim->CurrentAnimation(), "scared_1");
    Run(3.9f);
    EXPECT_EQ(anim->CurrentAnimation(), "scared_2");
}

TEST_F(DogTest, TheDogDiesOnceAndOnlyDamageInPlayLosesTheLevel) {
    struct Case {
        GAME_STATE state;
        int losses;
    };
    for (const Case& c : {Case{GAME_STATE::PLAY, 1}, Case{GAME_STATE::SETUP, 0}, Case{GAME_STATE::WIN, 0},
                          Case{GAME_STATE::LOSE, 0}}) {
        host->lost = 0;
        // The state is assigned directly, so the case starts in it without a transition. LOSE or
        // WIN would otherwise reach listeners before the dog is hit.
        host->state = c.state;
        Dog* dog = NewDog();
        dog->Init(0, true, false);
        engine::GameObject* bee = engine::GameObject::Create("Bee");
        dog->TakeDamage(bee, 1);
        // The repeated hit must add neither a second cross nor a second loss.
        dog->TakeDamage(bee, 1);
        EXPECT_TRUE(dog->isDead);
        EXPECT_EQ(host->lost, c.losses) << static_cast<int>(c.state);
        EXPECT_EQ(Markers("Cross"), 1) << "one cross, however often it is hit";
        EXPECT_EQ(dog->myAnim->CurrentAnimation(), "die");
        EXPECT_FALSE(dog->GetGameObject()->IsDestroyPending())
            << "an unlisted source leaves the dog in place";
        engine::Destroy(dog->GetGameObject());
        // The cross is an object of its own and outlives the dog, so it has to be removed for the
        // next case to count 1 again.
        engine::Destroy(engine::GameObject::Find("Cross"));
        world.Frame();
    }
}

TEST_F(DogTest, AListedSourceBurstsTheDogAndRemovesItFromTheLevel) {
    host->Set(GAME_STATE::PLAY);
    Dog* dog = NewDog();
    dog->Init(0, true, false);
    engine::GameObject* magma = engine::GameObject::Create("Magma");
    // This tag is what separates the case from the untagged bees above: the dog is destroyed and
    // not just marked dead.
    magma->SetTag("Item");
    dog->TakeDamage(magma, 1);
    EXPECT_EQ(Markers("Burst"), 1);
    // The host stops offering the dog at once, although the object itself only disappears with the
    // next frame.
    EXPECT_EQ(host->RandomDog(), nullptr);
    world.Frame();
    EXPECT_TRUE(world.FindObjectsOfType<Dog>().empty());
    EXPECT_EQ(host->state, GAME_STATE::LOSE);
}

TEST_F(DogTest, WinGivesALivingDogItsTickAndTheStarAnimation) {
    struct Case {
        int stars;
        const char* win;
    };
    // Three stars point at index 2, which is clamped to the last of the two clips, win_2. One star
    // gives index 0, and so does no star at all.
    for (const Case& c : {Case{3, "win_2"}, Case{1, "win_1"}, Case{0, "win_1"}}) {
        host->stars = c.stars;
        host->state = GAME_STATE::PLAY;
        Dog* dog = NewDog();
        dog->Init(0, true, false);
        // Gives the new dog a frame to start up before WIN is set, since it reacts to the change
        // of state.
        world.Frame();
        host->Set(GAME_STATE::WIN);
        EXPECT_EQ(Markers("Tick"), 1);
        EXPECT_EQ(dog->myAnim->CurrentAnimation(), c.win) << c.stars;
        EXPECT_EQ(dog->myAnim->QueuedCount(), 1) << "its loop follows";
        engine::Destroy(dog->GetGameObject());
        engine::Destroy(engine::GameObject::Find("Tick"));
        world.Frame();
    }
}

TEST_F(DogTest, ADeadDogGetsNoTickAndADogWithoutMarkersShowsNone) {
    Dog* dead = NewDog();
    dead->Init(0, true, false);
    Dog* plain = NewDog({3, 0});
    plain->Init(0, false, false);
    // Damage outside PLAY kills the dogs without losing the level, so WIN can still follow.
    host->state = GAME_STATE::SETUP;
    dead->TakeDamage(engine::GameObject::Create("Bee"), 1);
    plain->TakeDamage(engine::GameObject::Create("Bee"), 1);
    world.Frame();
    host->Set(GAME_STATE::WIN);
    EXPECT_EQ(Markers("Tick"), 0);
    EXPECT_EQ(Markers("Cross"), 1) << "only the dog with markers";
    EXPECT_EQ(dead->myAnim->CurrentAnimation(), "win_2") << "the win reaction still plays";
}

TEST_F(DogTest, IdleIsClampedAndTheBodyIsHeldUntilPlay) {
    Dog* dog = NewDog();
    // The enum value is 4 but there are only three idle clips, so the index is limited to 2, the
    // last one.
    dog->Init(static_cast<int>(DOG_ANIM_IDLE::Idle4), true, false);
    EXPECT_EQ(dog->myAnim->CurrentAnimation(), "idle_2");
    EXPECT_TRUE(LogHas("idle: 4/ index: 2"));
    EXPECT_EQ(dog->Body()->BodyType(), engine::physics::RigidbodyType2D::Kinematic);
    EXPECT_FALSE(dog->Joint()->Enabled());
    dog->OnPlay();
    EXPECT_EQ(dog->Body()->BodyType(), engine::physics::RigidbodyType2D::Dynamic);
    Dog* free = NewDog({3, 0});
    // The third argument frees the body from the beginning, so this dog is dynamic without OnPlay.
    free->Init(0, true, true);
    EXPECT_EQ(free->Body()->BodyType(), engine::physics::RigidbodyType2D::Dynamic);
}

TEST_F(DogTest, AnimationShowPlaysItsStartOnceThenLoopsItsEnd) {
    engine::GameObject* object = engine::GameObject::Create("Banner");
    object->AddComponent<engine::anim::SkeletonAnimation>()->skeletonData = Rig();
    auto* show = object->AddComponent<AnimationShow>();
    show->start = "win_1";
    show->end = "win_loop_1";
    show->PlayAnim();
    EXPECT_EQ(show->CurrentAnimation(), "win_1");
    EXPECT_EQ(show->QueuedCount(), 1);
    // Just past the 0.5 s start clip, so the queued loop has taken over.
    Run(0.6f);
    EXPECT_EQ(show->CurrentAnimation(), "win_loop_1");
    show->SetAnimation("win_loop_1", true);
    EXPECT_EQ(show->QueuedCount(), 0) << "the current animation is not restarted";
    // With an empty start name PlayAnim leaves the running animation alone instead of jumping to
    // the end clip.
    show->start.clear();
    show->PlayAnim();
    EXPECT_EQ(show->CurrentAnimation(), "win_loop_1") << "no start, nothing played";
}

TEST_F(DogTest, WinAnimationIndexFollowsTheStars) {
    struct Case {
        int star, count, index;
    };
    // The index is the star count minus one, held between 0 and count - 1: 2 stars give 1, 5 stars
    // of 3 clips give 4 and are cut to 2, and -1 gives -2 and is raised to 0.
    for (const Case& c : {Case{3, 2, 1}, Case{0, 2, 0}, Case{-1, 3, 0}, Case{2, 3, 1}, Case{5, 3, 2}})
        EXPECT_EQ(WinIndex(c.star, c.count), c.index);
}

TEST_F(DogTest, ContactsReportTheLastPointAndASeizedDogFollowsItsTarget) {
    Dog* dog = NewDog();
    dog->Init(0, true, true);
    engine::physics::Collision2D hit = Hit(engine::GameObject::Create("Ground"), {0, 1}, {0.5f, -0.5f});
    // A real contact names both sides. The dog's own collider is filled in by hand here.
    hit.collider = dog->GetComponent<engine::physics::Collider2D>();
    dog->OnCollisionEnter2D(hit);
    EXPECT_EQ(host->dogPoint, engine::Vec3(0.5f, -0.5f, 0));
    engine::GameObject* grip = engine::GameObject::Create("Grip");
    grip->GetTransform().SetPosition({0, 3});
    // This overload pins the given point of the dog to an object, which switches on the joint that
    // Init left disabled.
    dog->OnPlay(Vec2{0.2f, 0.1f}, grip);
    EXPECT_TRUE(dog->Joint()->Enabled());
    EXPECT_EQ(dog->Joint()->Anchor(), Vec2(0.2f, 0.1f));
    grip->GetTransform().SetPosition({1, 4});
    // The joint target is refreshed during the frame, so moving the grip alone is not enough to
    // see the new position.
    world.Frame();
    EXPECT_EQ(dog->Joint()->Target(), Vec2(1, 4));
}

} // namespace
