#pragma once
// RtfSpawnDog: the interface area that holds a skin's model. Showing a skin destroys the current model
// and loads the skin's shop template ("Dogs/Shop/<prefab>") as its child at `scaleBike`, then starts one
// of the template's animations.
//
// DogAnimationShop: the component on each shop template: it plays one of its `animations`, drawn at
// random, looping when `isLoop`.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "game/collection/data_dog_skin.h"
#include "toolkit/setup_animation.h"

#include <string>
#include <vector>

namespace game::collection {

/// A shop model's animation driver.
class DogAnimationShop : public RW::Tools::SetupAnimationCanvas {
public:
    bool isLoop = true;
    std::vector<std::string> animations;

    /// Plays one of `animations`, drawn at random (nothing when the list is empty).
    void PlayAnimation();

    static void DescribeFields(engine::FieldList<DogAnimationShop>& f) {
        f("isLoop", &DogAnimationShop::isLoop)("animations", &DogAnimationShop::animations);
    }
};

/// The area that holds skin models.
class RtfSpawnDog : public engine::Component {
public:
    float scaleBike = 0.72f;

    /// Activates the area and shows `skin`'s model alone.
    void Show(const DataDogSkin* skin);
    /// Destroys the models and deactivates the area.
    void Hide();
    /// Adds `skin`'s model (nothing for an empty path).
    void Spawn(const DataDogSkin* skin);
    /// Destroys every model at once.
    void DestroyAllChild();
    /// The model shown now, or nullptr (tests and screenshots).
    DogAnimationShop* Model();

    void Awake() override;

    static void DescribeFields(engine::FieldList<RtfSpawnDog>& f) { f("scaleBike", &RtfSpawnDog::scaleBike); }

private:
    engine::Transform* Area();
    engine::Ref<engine::ui::RectTransform> rtfBike;
};

} // namespace game::collection
