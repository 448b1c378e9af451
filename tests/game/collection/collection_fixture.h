#pragma once
// A world with a store of its own and a skin catalogue built from short descriptions, or the shipped one.

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/collection/data_dog.h"
#include "tests/support/scoped_store.h"
#include "tests/support/shipped_levels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace collection_test {

/// A star skin needing `star` stars.
inline game::collection::DataDogSkin StarSkin(std::string name, int star, bool isOwner = false) {
    game::collection::DataDogSkin skin;
    skin.ConfigData(name, name);
    skin.skinName = name;
    skin.type = game::collection::DOG_TYPE::UNLOCK_STAR;
    skin.star = star;
    skin.isOwner = isOwner;
    return skin;
}

/// A skin claimed with an advertisement in the shop.
inline game::collection::DataDogSkin FreeSkin(std::string name, bool isOwner = false) {
    game::collection::DataDogSkin skin = StarSkin(std::move(name), 0, isOwner);
    skin.type = game::collection::DOG_TYPE::FREE;
    return skin;
}

/// A daily-gift skin for `day`.
inline game::collection::DataDogSkin
GiftSkin(std::string name, int day,
         game::collection::DOG_ADS_STATUS ads = game::collection::DOG_ADS_STATUS::FREE) {
    game::collection::DataDogSkin skin = StarSkin(std::move(name), 0);
    skin.type = game::collection::DOG_TYPE::EVENT;
    skin.eventType = game::collection::DOG_TYPE_EVENT::DAILY_GIFT;
    skin.eventAds = ads;
    skin.day = day;
    return skin;
}

/// The skins of the shipped catalogue, as the data manager's document authors them (read once; each call
/// hands out a fresh copy for a test to change).
inline std::vector<game::collection::DataDogSkin> ShippedSkins() {
    static const std::vector<game::collection::DataDogSkin> shipped = [] {
        std::vector<game::collection::DataDogSkin> skins;
        const std::string file = support::CatalogueFile();
        std::ifstream in(file);
        const engine::Json document = engine::Json::parse(in, nullptr, false);
        engine::ReadContext context(file);
        for (const engine::Json& component : document.is_object()
                                                 ? document.value("components", engine::Json::array())
                                                 : engine::Json::array()) {
            if (component.value("type", "") != "DataDog" || !component.contains("skins")) continue;
            EXPECT_TRUE(engine::FieldCodec<std::vector<game::collection::DataDogSkin>>::Read(
                component["skins"], skins, context))
                << context.Error();
        }
        EXPECT_FALSE(skins.empty()) << "no skins in " << file;
        return skins;
    }();
    return shipped;
}

/// The skin of `dog` named `name`, or nullptr.
inline game::collection::DataDogSkin* Named(game::collection::DataDog& dog, const std::string& name) {
    for (int i = 0; i < dog.Count(); ++i)
        if (dog.GetSkin(i)->Name() == name) return dog.GetSkin(i);
    return nullptr;
}

/// The names of a list of skins, in order.
inline std::vector<std::string> Names(const std::vector<game::collection::DataDogSkin*>& list) {
    std::vector<std::string> names;
    for (const game::collection::DataDogSkin* skin : list)
        names.push_back(skin ? skin->Name() : "<none>");
    return names;
}

class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::Clear(); }

    /// A catalogue of these skins, initialised.
    game::collection::DataDog& MakeDog(std::vector<game::collection::DataDogSkin> skins) {
        auto* object = engine::GameObject::Create("Data");
        game::collection::DataDog* dog = object->AddComponent<game::collection::DataDog>();
        dog->skins = std::move(skins);
        dog->Init();
        return *dog;
    }

    support::ScopedStore store;
    engine::World world;
};

} // namespace collection_test
