/*
 * Resolves the equipped skin to a name, then applies it to the skeleton.
 */
#include "screens/dog_home.h"

#include "game/collection/data_dog.h"

using game::collection::DataDog;
using game::collection::DataDogSkin;

namespace screens {

void DogHome::Show() {
    DataDog* catalogue = DataDog::Instance();
    const DataDogSkin* equipped = catalogue ? catalogue->SkinCurrent() : nullptr;
    skin = equipped ? equipped->Skin() : std::string();
    // Also catches an equipped skin whose own name is empty, not just a missing one.
    if (skin.empty()) skin = fallbackSkin;
    SetSkin();
}

void DogHome::SetSkin() {
    if (dogAnimShow && !skin.empty()) dogAnimShow->SetSkin(skin);
}

} // namespace screens
