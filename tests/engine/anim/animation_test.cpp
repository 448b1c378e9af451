/*
 * Builds a small skeleton document in memory, plays its animations frame by frame and checks which
 * entry is current, which callbacks fired and where the bones ended up. The fixture gives the same
 * parsed data to a skeleton and to an animation state. Time advances in the state, whose pose is
 * then applied to the skeleton, and only after that are world transforms computed, so the checks
 * read finished positions. Callbacks append to one log, which lets a test compare their order
 * across entries. Faulty documents go straight to the parser, which must return null and name the
 * fault in its error text.
 */
#include "engine/anim/animation_state.h"
#include "engine/anim/register.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::anim;

namespace {

// At this step 15 frames are 0.25 s and 30 frames are 0.5 s, the lengths the animations below are
// built from.
constexpr float kFrame = 1.0f / 60.0f;

// The tests refer to positions in these arrays: bones 0, 1 and 2 are root, head and ear, and slots
// 0 and 1 are head and ear. Bark states its length of 0.25 s, while sit and walk end with their
// last key at 0.5 s.
Json Document() {
    return Json::parse(R"({
      "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 1},
                {"name": "ear", "parent": "head", "x": 0.3}],
      "slots": [{"name": "head", "bone": "head", "attachment": "head"},
                {"name": "ear", "bone": "ear", "attachment": "ear"}],
      "skins": {"default": {"head": {"head": {"sprite": "Sprites/Dog/head"}},
                            "ear": {"ear": {"sprite": "Sprites/Dog/ear_floppy"},
                                    "ear_up": {"sprite": "Sprites/Dog/ear_up"}}},
                "pointy": {"ear": {"ear": {"sprite": "Sprites/Dog/ear_pointy"}}}},
      "events": ["step", "bark"],
      "animations": {
        "sit": {"bones": {"head": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}}},
        "bark": {"duration": 0.25, "events": [{"time": 0.1, "name": "bark"}],
                 "slots": {"ear": {"attachment": [{"time": 0, "name": "ear_up"}]}}},
        "walk": {"bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 1}]}},
                 "events": [{"time": 0.25, "name": "step"}]}
      }})");
}

std::shared_ptr<SkeletonData> Data() {
    std::string error;
    // Passing false lets the document parse without a World. The missing-sprite test leaves the
    // argument out and has its sprite name checked.
    auto data = ParseSkeleton(Document(), "dog.json", error, false);
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded with
    // the parser's message and the null pointer is returned.
    EXPECT_TRUE(data) << error;
    return data;
}

struct Animations : ::testing::Test {
    // Must stay ahead of the skeleton and the state, which are initialised from it in declaration
    // order.
    std::shared_ptr<SkeletonData> data = Data();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> log;

    Animations() {
        state.onStart = [this](TrackEntry& e) { log.push_back("start " + e.Name()); };
        state.onComplete = [this](TrackEntry& e) { log.push_back("complete " + e.Name()); };
        state.onEvent = [this](TrackEntry&, const EventKey& ev) { log.push_back("event " + ev.name); };
    }
    // The state is updated once per frame, but the pose is applied only once, after the last
    // update. Bone checks therefore see the final moment of a run.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            state.Update(kFrame);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
};

TEST_F(Animations, QueuedEntriesPlayInOrderAfterTheOneBefore) {
    state.SetAnimation(0, "bark", false);
    state.AddAnimation(0, "sit", false);
    state.AddAnimation(0, "walk", true, 0);
    EXPECT_EQ(state.QueuedCount(0), 2u);
    // Fourteen frames are about 0.233 s, just short of bark's 0.25 s, so the next frame is the one
    // that hands over to sit.
    Run(14);
    EXPECT_EQ(state.Current(0)->Name(), "bark");
    Run(1); // 0.25 s: bark has played its duration
    EXPECT_EQ(state.Current(0)->Name(), "sit");
    // Thirty frames are sit's full 0.5 s. Walk has then only started, so the log ends with its
    // start and holds no step event yet.
    Run(30);
    EXPECT_EQ(state.Current(0)->Name(), "walk");
    EXPECT_EQ(log, (std::vector<std::string>{"start bark", "event bark", "complete bark", "start sit",
                                             "complete sit", "start walk"}));
}

TEST_F(Animations, SetAnimationReplacesTheEntryAndDropsTheQueue) {
    state.SetAnimation(0, "walk", true);
    state.AddAnimation(0, "sit", false);
    state.SetAnimation(0, "bark", false);
    EXPECT_EQ(state.QueuedCount(0), 0u);
    // Two seconds are eight times bark's length. A single completion shows that an entry that does
    // not loop finishes once and then stays current.
    Run(120);
    EXPECT_EQ(state.Current(0)->Name(), "bark"); // holds its last pose
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete bark"), 1);
}

TEST_F(Animations, LoopingEventsFireOncePerLoop) {
    state.SetAnimation(0, "walk", true);
    // About 2.08 s pass. Steps fall at 0.25, 0.75, 1.25 and 1.75 s, and the fifth is not due until
    // 2.25 s.
    Run(125); // four loops of 0.5 s and a little
    EXPECT_EQ(std::count(log.begin(), log.end(), "event step"), 4);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete walk"), 4);
    state.timeScale = 0.5f;
    // Sixty frames at half speed add 0.5 s of animation time, reaching about 2.58 s and passing
    // the fifth step at 2.25 s.
    Run(60); // one more loop at half speed
    EXPECT_EQ(std::count(log.begin(), log.end(), "event step"), 5);
}

TEST_F(Animations, KeysInterpolateFromTheSetupPose) {
    state.SetAnimation(0, "sit", false);
    Run(15);
    // A quarter second is halfway between the keys at 0 and 0.5 s, so the rotation is half of 10.
    EXPECT_NEAR(skeleton.Bones()[1].rotation, 5.0f, 1e-3f);
    state.SetAnimation(0, "walk", true);
    Run(15);
    EXPECT_NEAR(skeleton.Bones()[1].world.tx, 0.5f, 1e-3f);
    skeleton.flipX = true;
    // World transforms are stored results, so the flip shows only after they are computed again.
    // The ear then mirrors from 0.5 + 0.3 = 0.8 to -0.8, which also needs the head's rotation from
    // sit to be gone: at 5 degrees the ear would miss the tolerance.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.Bones()[2].world.tx, -0.8f, 1e-3f);
}

TEST_F(Animations, SkinSwitchChangesAttachmentsAndResetsSlots) {
    EXPECT_EQ(skeleton.SkinName(), "default");
    EXPECT_EQ(skeleton.CurrentAttachment(1)->sprite, "Sprites/Dog/ear_floppy");
    state.SetAnimation(0, "bark", false);
    Run(1);
    EXPECT_EQ(skeleton.Slots()[1].attachment, "ear_up");
    // No frame is run after the switch, because applying bark again would put "ear_up" back and
    // hide the reset.
    ASSERT_TRUE(skeleton.SetSkin("pointy"));
    EXPECT_EQ(skeleton.Slots()[1].attachment, "ear");
    EXPECT_EQ(skeleton.CurrentAttachment(1)->sprite, "Sprites/Dog/ear_pointy");
    EXPECT_EQ(skeleton.CurrentAttachment(0)->sprite, "Sprites/Dog/head"); // from the default skin
}

TEST_F(Animations, UnknownNamesWarnAndChangeNothing) {
    state.SetAnimation(0, "walk", true);
    // Cleared after the valid call, so the count of three covers just the three unknown names.
    Log::Clear();
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "swim", true), nullptr);
    EXPECT_FALSE(skeleton.SetSkin("zebra"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3u);
    EXPECT_EQ(state.Current(0)->Name(), "walk");
    EXPECT_EQ(state.QueuedCount(0), 0u);
    EXPECT_EQ(skeleton.SkinName(), "default");
}

TEST(SkeletonDocuments, AFaultNamesWhatIsMissing) {
    struct Case {
        const char* pointer;
        Json value;
        const char* named;
    };
    // Each pointer replaces a value or adds a missing one, as with "/defaultAnimation". The time
    // 1e39 is finite as a double but beyond the range of a float, so it must be refused like a
    // missing time.
    const Case cases[] = {
        {"/slots/0/bone", "neck", "missing bone \"neck\""},
        {"/bones/1/parent", "torso", "missing parent bone \"torso\""},
        {"/skins/pointy/tail", Json::object({{"tail", {{"sprite", "x"}}}}), "missing slot \"tail\""},
        {"/animations/sit/bones/paw", Json::object({{"rotate", {{{"time", 0}}}}}), "missing bone \"paw\""},
        {"/animations/sit/slots/collar", Json::object({{"color", {{{"time", 0}, {"color", "FFFFFFFF"}}}}}),
         "missing slot \"collar\""},
        {"/animations/walk/events/0/name", "howl", "missing event \"howl\""},
        {"/animations/bark/slots/ear/attachment/0/name", "ear_gone", "missing attachment \"ear_gone\""},
        {"/defaultAnimation", "dance", "missing animation \"dance\""},
        {"/animations/sit/bones/root", Json::object({{"rotate", {{{"time", 1e39}}}}}),
         "every key needs a \"time\" (a finite number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // A fresh copy for each case keeps the faults from adding up, so the error can only come
        // from the one value changed.
        Json doc = Document();
        doc[Json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_EQ(ParseSkeleton(doc, "dog.json", error, false), nullptr);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // Finding the prefix at position 0 means that the message starts with the document's name.
        EXPECT_EQ(error.rfind("dog.json: ", 0), 0u) << error;
    }
}

TEST(SkeletonDocuments, AMissingSpriteIsRefused) {
    World world;
    RegisterComponents();
    Json doc = Json::parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root"}],
        "skins": {"default": {"body": {"body": {"sprite": "Sprites/Dog/no_such_picture"}}}}})");
    std::string error;
    EXPECT_EQ(ParseSkeleton(doc, "dog.json", error), nullptr);
    EXPECT_NE(error.find("missing sprite \"Sprites/Dog/no_such_picture\""), std::string::npos) << error;
}

} // namespace
