#include "screens/dog_home.h"

namespace screens {

namespace {

std::function<std::string()>& EquippedSkinReader() {
    static std::function<std::string()> reader;
    return reader;
}

} // namespace

void DogHome::SetEquippedSkinReader(std::function<std::string()> reader) {
    EquippedSkinReader() = std::move(reader);
}

void DogHome::Show() {
    skin = EquippedSkinReader() ? EquippedSkinReader()() : std::string();
    if (skin.empty()) skin = fallbackSkin;
    SetSkin();
}

void DogHome::SetSkin() {
    if (dogAnimShow && !skin.empty()) dogAnimShow->SetSkin(skin);
}

} // namespace screens
