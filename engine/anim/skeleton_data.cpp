/*
 * Turns a JSON document into a SkeletonData in one pass, section by section: bones, slots, skins,
 * event names, animations, default animation. The order matters because each section resolves
 * names against what earlier ones stored, turning bone and slot names into vector indices. Every
 * check that fails goes through Reader::Fail, whose false result travels back up to ParseSkeleton,
 * which drops the half-filled object and returns null. The registered loader wraps this with
 * reading the file, parsing the text and logging the error.
 */
#include "engine/anim/skeleton_data.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine::anim {

namespace {

// Reading stops at the first fault; `fail` records it with the file name.
struct Reader {
    // Both members are references, so a Reader must not outlive the strings it was built from;
    // ParseSkeleton keeps it on its stack for one parse.
    const std::string& file;
    std::string& error;
    // Returns false in every case so that callers can write `return r.Fail(...)`. A message
    // already present is kept, so the first one recorded wins.
    bool Fail(const std::string& what) {
        if (error.empty()) error = file + ": " + what;
        return false;
    }
};

// A number that fits a float (converting one that does not is undefined), else nothing.
std::optional<float> AsFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // The comparison is done in double, before the cast: 1e39 is finite as a double but above the
    // float maximum, so it gives nothing.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// A value of the wrong type counts as absent: {"x": "3"} yields the fallback, not 3 and not an
// error. Callers that must insist on a number use AsFloat themselves.
float Num(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() ? AsFloat(*it).value_or(fallback) : fallback;
}

// An absent key, a value that is not a string and an empty string all give "", so callers treat ""
// as "not given".
std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// `out` is written only on success, so a failed read leaves the caller's colour as it was.
bool ReadColor(const Json& j, Color& out) {
    if (!j.is_string()) return false;
    auto c = ParseHexColor(j.get<std::string>());
    if (c) out = *c;
    return c.has_value();
}

// Looks through all skins, not just one, so a name is accepted for a slot as soon as a single skin
// supplies it there. The same name under another slot does not count.
bool AttachmentExists(const SkeletonData& data, int slot, const std::string& name) {
    for (const auto& [skinName, skin] : data.skins) {
        auto s = skin.attachments.find(slot);
        if (s != skin.attachments.end() && s->second.contains(name)) return true;
    }
    return false;
}

// On success `out.keys` is non-empty and sorted by time; ReadAnimation depends on both when it
// takes the last key's time as the timeline's end.
bool ReadKeys(Reader& r, const Json& keys, TimelineKind kind, const std::string& where, Timeline& out) {
    if (!keys.is_array() || keys.empty()) return r.Fail(where + " needs a non-empty array of keys");
    for (const Json& k : keys) {
        // The order of these tests matters: operator[] on a const Json requires an object that has
        // the key, so both are established before k["time"] is read.
        if (!k.is_object() || !k.contains("time") || !AsFloat(k["time"]))
            return r.Fail(where + ": every key needs a \"time\" (a finite number)");
        Key key;
        key.time = *AsFloat(k["time"]);
        // Any other "curve" value, or none, leaves the key interpolating.
        key.stepped = Str(k, "curve") == "stepped";
        switch (kind) {
        case TimelineKind::Rotate:
            key.a = Num(k, "value", 0);
            break;
        case TimelineKind::Translate:
            key.a = Num(k, "x", 0);
            key.b = Num(k, "y", 0);
            break;
        // An omitted axis falls back to 1 here, where translate uses 0, so it has no effect:
        // {"time": 0, "x": 2} gives a = 2, b = 1 and keeps the height.
        case TimelineKind::Scale:
            key.a = Num(k, "x", 1);
            key.b = Num(k, "y", 1);
            break;
        case TimelineKind::Color:
            // Unlike the numeric kinds, a colour has no fallback: an absent or malformed one
            // refuses the document.
            if (!k.contains("color") || !ReadColor(k["color"], key.color))
                return r.Fail(where + ": a colour key needs \"color\": \"RRGGBBAA\"");
            break;
        case TimelineKind::Attachment:
            // A key without a usable name becomes "", the value that hides the slot, and
            // ReadAnimation exempts it from the attachment check.
            key.name = k.contains("name") && k["name"].is_string() ? k["name"].get<std::string>() : "";
            // There is nothing between two names to interpolate, so the key holds whatever its
            // "curve" says.
            key.stepped = true;
            break;
        }
        out.keys.push_back(std::move(key));
    }
    // Keys may be written in any order. The stable sort keeps keys with equal times in document
    // order, and AsFloat has already kept out NaN, which would break the comparison.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return true;
}

// Needs the bones, slots, skins and event names of `data` to be complete, since each timeline and
// event is checked against them. On failure `anim` may be partly filled; the caller discards it.
bool ReadAnimation(Reader& r, SkeletonData& data, const std::string& name, const Json& j, Animation& anim) {
    anim.name = name;
    const std::string at = "animation \"" + name + "\"";
    if (!j.is_object()) return r.Fail(at + " must be an object");
    if (auto bones = j.find("bones"); bones != j.end()) {
        for (const auto& [boneName, props] : bones->items()) {
            int bone = data.FindBone(boneName);
            if (bone < 0) return r.Fail(at + " names a missing bone \"" + boneName + "\"");
            for (const auto& [prop, keys] : props.items()) {
                Timeline t;
                t.target = bone;
                // The kind is settled before ReadKeys runs because it decides which fields of each
                // key are read.
                if (prop == "rotate")
                    t.kind = TimelineKind::Rotate;
                else if (prop == "translate")
                    t.kind = TimelineKind::Translate;
                else if (prop == "scale")
                    t.kind = TimelineKind::Scale;
                else
                    return r.Fail(at + ": bone \"" + boneName + "\" has an unknown timeline \"" + prop +
                                  "\"");
                if (!ReadKeys(r, keys, t.kind, at + " bone \"" + boneName + "\" " + prop, t)) return false;
                anim.timelines.push_back(std::move(t));
            }
        }
    }
    if (auto slots = j.find("slots"); slots != j.end()) {
        for (const auto& [slotName, props] : slots->items()) {
            int slot = data.FindSlot(slotName);
            if (slot < 0) return r.Fail(at + " names a missing slot \"" + slotName + "\"");
            for (const auto& [prop, keys] : props.items()) {
                Timeline t;
                t.target = slot;
                if (prop == "color")
                    t.kind = TimelineKind::Color;
                else if (prop == "attachment")
                    t.kind = TimelineKind::Attachment;
                else
                    return r.Fail(at + ": slot \"" + slotName + "\" has an unknown timeline \"" + prop +
                                  "\"");
                if (!ReadKeys(r, keys, t.kind, at + " slot \"" + slotName + "\" " + prop, t)) return false;
                // ReadKeys does not know the slot, so names are checked here. The slot index is
                // part of the lookup: an attachment defined for another slot is refused.
                if (t.kind == TimelineKind::Attachment)
                    for (const Key& k : t.keys)
                        if (!k.name.empty() && !AttachmentExists(data, slot, k.name))
                            return r.Fail(at + " names a missing attachment \"" + k.name + "\" of slot \"" +
                                          slotName + "\"");
                anim.timelines.push_back(std::move(t));
            }
        }
    }
    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) return r.Fail(at + ": \"events\" must be an array");
        for (const Json& e : *events) {
            // An event without a usable time fires at 0, whereas a timeline key without one is an
            // error.
            EventKey key{Num(e, "time", 0), Str(e, "name")};
            if (std::find(data.eventNames.begin(), data.eventNames.end(), key.name) == data.eventNames.end())
                return r.Fail(at + " names a missing event \"" + key.name + "\"");
            anim.events.push_back(std::move(key));
        }
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
    }
    // back() is valid and the latest key because ReadKeys refuses empty arrays and sorts. Starting
    // from 0, the maximum cannot become negative even if key times are.
    for (const Timeline& t : anim.timelines)
        anim.duration = std::max(anim.duration, t.keys.back().time);
    for (const EventKey& e : anim.events)
        anim.duration = std::max(anim.duration, e.time);
    // An explicit duration can lengthen the animation but not cut it: with a last key at 0.5, a
    // duration of 2 gives 2 and a duration of 0.2 leaves 0.5. A value that is not a usable number
    // is ignored.
    if (j.contains("duration") && AsFloat(j["duration"]))
        anim.duration = std::max(anim.duration, *AsFloat(j["duration"]));
    return true;
}

bool Read(Reader& r, const Json& doc, SkeletonData& data, bool checkSprites) {
    if (!doc.is_object()) return r.Fail("a skeleton document must be an object");
    if (!doc.contains("bones") || !doc["bones"].is_array() || doc["bones"].empty())
        return r.Fail("\"bones\" must list at least one bone");
    for (const Json& b : doc["bones"]) {
        BoneData bone;
        bone.name = Str(b, "name");
        if (bone.name.empty()) return r.Fail("every bone needs a \"name\"");
        // The lookup runs before this bone is appended, so it sees earlier bones only.
        if (data.FindBone(bone.name) >= 0) return r.Fail("bone \"" + bone.name + "\" is listed twice");
        std::string parent = Str(b, "parent");
        if (!parent.empty()) {
            // The parent must already be in the list, so a parent's index is lower than its
            // child's. That rules out cycles and a bone being its own parent, and lets a single
            // forward pass visit parents first.
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0)
                return r.Fail("bone \"" + bone.name + "\" names a missing parent bone \"" + parent + "\"");
        }
        bone.x = Num(b, "x", 0);
        bone.y = Num(b, "y", 0);
        bone.rotation = Num(b, "rotation", 0);
        bone.scaleX = Num(b, "scaleX", 1);
        bone.scaleY = Num(b, "scaleY", 1);
        data.bones.push_back(std::move(bone));
    }
    if (doc.contains("slots")) {
        if (!doc["slots"].is_array()) return r.Fail("\"slots\" must be an array");
        for (const Json& s : doc["slots"]) {
            SlotData slot;
            slot.name = Str(s, "name");
            if (slot.name.empty()) return r.Fail("every slot needs a \"name\"");
            std::string bone = Str(s, "bone");
            // A slot without a "bone" looks up "", which no bone can be called, so it ends in the
            // error below.
            slot.bone = data.FindBone(bone);
            if (slot.bone < 0)
                return r.Fail("slot \"" + slot.name + "\" names a missing bone \"" + bone + "\"");
            // Stored unchecked for now, because the skins that define attachments have not been
            // read yet.
            slot.attachment = Str(s, "attachment");
            // Without a "color" the slot keeps its default one; a malformed value is refused
            // instead of being replaced by the default.
            if (s.contains("color") && !ReadColor(s["color"], slot.color))
                return r.Fail("slot \"" + slot.name + "\": \"color\" must be \"RRGGBBAA\"");
            data.slots.push_back(std::move(slot));
        }
    }
    if (doc.contains("skins")) {
        if (!doc["skins"].is_object()) return r.Fail("\"skins\" must be an object of skins by name");
        for (const auto& [skinName, slots] : doc["skins"].items()) {
            Skin skin;
            skin.name = skinName;
            for (const auto& [slotName, attachments] : slots.items()) {
                int slot = data.FindSlot(slotName);
                if (slot < 0)
                    return r.Fail("skin \"" + skinName + "\" names a missing slot \"" + slotName + "\"");
                for (const auto& [attachmentName, a] : attachments.items()) {
                    Attachment att;
                    att.sprite = Str(a, "sprite");
                    if (att.sprite.empty())
                        return r.Fail("skin \"" + skinName + "\" attachment \"" + attachmentName +
                                      "\" needs a \"sprite\"");
                    // With `checkSprites` off, Resources is not consulted and a sprite path only
                    // has to be non-empty.
                    if (checkSprites && !Resources::Exists(att.sprite, typeid(render::Sprite)))
                        return r.Fail("skin \"" + skinName + "\" names a missing sprite \"" + att.sprite +
                                      "\"");
                    att.x = Num(a, "x", 0);
                    att.y = Num(a, "y", 0);
                    att.rotation = Num(a, "rotation", 0);
                    att.scaleX = Num(a, "scaleX", 1);
                    att.scaleY = Num(a, "scaleY", 1);
                    // Keyed by slot index, not slot name, so the index must keep matching the
                    // position in `data.slots`. The first attachment of a slot creates its inner
                    // map.
                    skin.attachments[slot][attachmentName] = std::move(att);
                }
            }
            data.skins[skinName] = std::move(skin);
        }
    }
    // With every skin loaded, the setup attachments noted while reading the slots can be checked.
    for (std::size_t i = 0; i < data.slots.size(); ++i)
        if (!data.slots[i].attachment.empty() &&
            !AttachmentExists(data, static_cast<int>(i), data.slots[i].attachment))
            return r.Fail("slot \"" + data.slots[i].name + "\" names a missing attachment \"" +
                          data.slots[i].attachment + "\"");
    if (doc.contains("events")) {
        if (!doc["events"].is_array()) return r.Fail("\"events\" must be an array of names");
        // Entries that are not strings are skipped without an error. This list has to be filled
        // before the animations, whose event keys are looked up in it.
        for (const Json& e : doc["events"])
            if (e.is_string()) data.eventNames.push_back(e.get<std::string>());
    }
    if (doc.contains("animations")) {
        if (!doc["animations"].is_object())
            return r.Fail("\"animations\" must be an object of animations by name");
        for (const auto& [name, a] : doc["animations"].items()) {
            Animation anim;
            if (!ReadAnimation(r, data, name, a, anim)) return false;
            data.animations[name] = std::move(anim);
        }
    }
    data.defaultAnimation = Str(doc, "defaultAnimation");
    // Checked last, once all animations are stored; leaving it out is allowed and gives "".
    if (!data.defaultAnimation.empty() && !data.FindAnimation(data.defaultAnimation))
        return r.Fail("\"defaultAnimation\" names a missing animation \"" + data.defaultAnimation + "\"");
    return true;
}

} // namespace

// A linear scan where the first match wins. The index is what parents, slots and timelines store,
// so `bones` must not be reordered or shortened after parsing.
int SkeletonData::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the map: adding other animations leaves it valid, but erasing this one
// or destroying the skeleton does not.
const Animation* SkeletonData::FindAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it != animations.end() ? &it->second : nullptr;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
    auto it = skins.find(name);
    return it != skins.end() ? &it->second : nullptr;
}

std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> out;
    for (const auto& [name, skin] : skins)
        out.push_back(name);
    return out;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> out;
    for (const auto& [name, a] : animations)
        out.push_back(name);
    return out;
}

std::shared_ptr<SkeletonData> ParseSkeleton(const Json& document, const std::string& file, std::string& error,
                                            bool checkSprites) {
    // Fail keeps a message that is already there, so text left from an earlier call would hide
    // this document's fault.
    error.clear();
    auto data = std::make_shared<SkeletonData>();
    Reader r{file, error};
    if (!Read(r, document, *data, checkSprites)) return nullptr;
    return data;
}

void RegisterSkeletonLoader() {
    // Parsing asks Resources whether each sprite path exists as a render::Sprite, so that type's
    // loader is registered along with this one.
    render::RegisterSpriteLoader();
    Resources::RegisterLoader<SkeletonData>(
        {".json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
            auto text = Resources::ReadFile(file);
            if (!text) {
                Log::Error("Skeleton ", file, " could not be read");
                return nullptr;
            }
            // The last argument turns exceptions off: malformed text comes back as a discarded
            // value, tested next.
            Json doc = Json::parse(*text, nullptr, false);
            if (doc.is_discarded()) {
                Log::Error("Skeleton ", file, " is not valid JSON");
                return nullptr;
            }
            std::string error;
            auto data = ParseSkeleton(doc, file, error);
            if (!data) {
                // `error` already starts with the file name, so it is not added again.
                Log::Error("Skeleton refused: ", error);
                return nullptr;
            }
            data->SetOrigin(path, file);
            return data;
        });
}

} // namespace engine::anim
