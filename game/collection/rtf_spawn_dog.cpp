/*
 * Swaps the skin model shown in an interface area and starts its animation. Show clears the area
 * before Spawn loads the new template, so a skin without a path or a loadable template leaves the
 * area active but empty.
 */
#include "game/collection/rtf_spawn_dog.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "game/collection/data_dog.h"

namespace game::collection {

void DogAnimationShop::PlayAnimation() {
    if (animations.empty()) return;
    // The pick is used directly as an index, which relies on Range leaving out its upper bound:
    // three names give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(animations.size()));
    SetAnimation(animations[static_cast<std::size_t>(pick)], isLoop);
}

void RtfSpawnDog::Awake() {
    rtfBike =
        engine::Ref<engine::ui::RectTransform>(GetGameObject()->GetComponent<engine::ui::RectTransform>());
}

engine::Transform* RtfSpawnDog::Area() {
    if (!rtfBike) Awake(); // taken again when missing
    // Without a RectTransform the models hang under the component's own transform.
    return rtfBike ? &rtfBike->GetTransform() : &GetTransform();
}

void RtfSpawnDog::Show(const DataDogSkin* skin) {
    GetGameObject()->SetActive(true);
    DestroyAllChild();
    Spawn(skin);
}

void RtfSpawnDog::Hide() {
    DestroyAllChild();
    GetGameObject()->SetActive(false);
}

void RtfSpawnDog::DestroyAllChild() {
    // The child list is copied because destroying a child at once changes the parent's list during
    // the loop.
    std::vector<engine::Transform*> children = Area()->Children();
    for (engine::Transform* child : children)
        engine::DestroyImmediate(child->GetGameObject());
}

void RtfSpawnDog::Spawn(const DataDogSkin* skin) {
    const std::string path = DataDog::GetPathDogShop(skin);
    if (path.empty()) return;
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return;
    engine::InstantiateDef def;
    def.parent = Area();
    engine::GameObject* model = engine::Instantiate(*prefab, def);
    if (!model) return;
    model->GetTransform().SetLocalScale({scaleBike, scaleBike, 1});
    if (auto* anim = model->GetComponent<DogAnimationShop>()) {
        // Awake is called directly so that the animation setup has run before PlayAnimation uses
        // it.
        anim->Awake();
        anim->PlayAnimation();
    }
}

DogAnimationShop* RtfSpawnDog::Model() {
    // Skips dead children and children without the animation component, and returns the first
    // match.
    for (engine::Transform* child : Area()->Children())
        if (child->GetGameObject()->IsAlive())
            if (auto* anim = child->GetGameObject()->GetComponent<DogAnimationShop>()) return anim;
    return nullptr;
}

} // namespace game::collection
