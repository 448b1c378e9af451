// Documents, scenes, prefabs and skeletons as a level author (or anyone able to edit the files) might write
// them: any text is refused with an error naming the field, or built and played for a few frames.

#include "engine/anim/skeleton_data.h"
#include "engine/core/fields.h"
#include "engine/core/instantiate.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Json doc = engine::Json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    fuzz::FuzzWorld world;
    if (doc.is_object() && doc.contains("bones")) {
        // A skeleton document (the dog's rig).
        std::string error;
        engine::anim::ParseSkeleton(doc, "fuzz.json", error, false);
        return 0;
    }
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
        // A scene: each root object is one document.
        const engine::Json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size() && i < 64; ++i)
            engine::InstantiateDocument(objects[i], "fuzz.json#/objects/" + std::to_string(i), {});
    } else {
        engine::InstantiateDocument(doc, "fuzz.json", {});
    }
    world.Play(3);
    return 0;
}
