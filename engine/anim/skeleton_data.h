#pragma once
// Skeleton documents: the setup pose, skins and animations of a character, loaded by path
// ("Skeletons/dog") as an engine::Asset.
//
//   {"bones": [{"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 1.2, "rotation": 0,
//               "scaleX": 1, "scaleY": 1}],
//    "slots": [{"name": "head", "bone": "head", "attachment": "head", "color": "FFFFFFFF"}],
//    "skins": {"default": {"head": {"head": {"sprite": "Sprites/Dog/head", "x": 0, "y": 0,
//                                             "rotation": 0, "scaleX": 1, "scaleY": 1}}},
//              "spotty": {...}},
//    "events": ["bark"],
//    "animations": {"idle": {
//        "bones": {"head": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 8}],
//                           "translate": [{"time": 0, "x": 0, "y": 0}], "scale": [{"time": 0, "x": 1, "y":
//                           1}]}},
//        "slots": {"eyes": {"color": [{"time": 0, "color": "FFFFFFFF"}],
//                           "attachment": [{"time": 0.2, "name": "eyes_shut"}, {"time": 0.3, "name":
//                           "eyes"}]}},
//        "events": [{"time": 0.4, "name": "bark"}]}}}
//
// Bones are listed parents first. Slots are drawn in the order listed. A slot's attachment is looked up in
// the current skin, then in "default". Key values interpolate linearly ("curve": "stepped" holds).
// A document that names a missing bone, slot, sprite, attachment, event or animation is refused with
// an error that names it.

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {
class Sprite;
}

namespace engine::anim {

/// A bone of the setup pose.
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// A slot: where one attachment at a time is drawn, on a bone.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment; // setup attachment ("" for none)
    Color color;
};

/// A picture placed on a slot's bone.
struct Attachment {
    std::string sprite; // resource path
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    mutable std::shared_ptr<render::Sprite> loaded; // filled on first draw
};

/// A skin: attachments by slot index, then by attachment name.
struct Skin {
    std::string name;
    std::map<int, std::map<std::string, Attachment>> attachments;
};

/// One key of a timeline.
struct Key {
    float time = 0;
    float a = 0, b = 0; // value (rotate) or x, y (translate, scale)
    Color color;
    std::string name; // attachment name ("" hides)
    bool stepped = false;
};

/// What a timeline drives.
enum class TimelineKind { Rotate, Translate, Scale, Color, Attachment };

/// Keys for one property of one bone or slot, sorted by time.
struct Timeline {
    TimelineKind kind = TimelineKind::Rotate;
    int target = 0; // bone or slot index
    std::vector<Key> keys;
};

/// A named event at a time of an animation.
struct EventKey {
    float time = 0;
    std::string name;
};

/// An animation: timelines and events; its duration is its last key's time.
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<EventKey> events; // sorted by time
};

/// The parsed skeleton document.
class SkeletonData final : public Asset {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::map<std::string, Skin> skins;
    std::map<std::string, Animation> animations;
    std::vector<std::string> eventNames;
    std::string defaultAnimation;

    /// Index of a bone by name, or -1.
    int FindBone(const std::string& name) const;
    /// Index of a slot by name, or -1.
    int FindSlot(const std::string& name) const;
    /// An animation by name, or nullptr.
    const Animation* FindAnimation(const std::string& name) const;
    /// A skin by name, or nullptr.
    const Skin* FindSkin(const std::string& name) const;
    /// Every skin name, sorted.
    std::vector<std::string> SkinNames() const;
    /// Every animation name, sorted.
    std::vector<std::string> AnimationNames() const;
};

/// Parses a skeleton document; nullptr with `error` set ("file: what is wrong, naming it") on a fault.
/// With `checkSprites`, every sprite path must resolve through Resources.
std::shared_ptr<SkeletonData> ParseSkeleton(const Json& document, const std::string& file, std::string& error,
                                            bool checkSprites = true);

/// Registers the ".json" skeleton loader with Resources (and the sprite loader it needs).
void RegisterSkeletonLoader();

} // namespace engine::anim
