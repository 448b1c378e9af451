/*
 * Looks up, equips and sorts the dog skins in `skins`, and turns star totals into advertisement
 * unlocks. The equipped skin and the star goal are stored as positions in that vector, so
 * reordering the catalogue changes what a stored index means. The list functions return pointers
 * into the vector, which hold only while it is not resized. Init comes before the other calls,
 * since it builds the keys behind each skin's flags and sets the instance that the static path
 * functions use.
 */
#include "game/collection/data_dog.h"

#include "engine/core/log.h"
#include "game/progression/key.h"
#include "toolkit/rw_player_prefs.h"
#include "toolkit/text_format.h"

#include <algorithm>

using game::progression::Key;

namespace game::collection {

using RW::Tools::RWPlayerPrefs;

namespace {

// Joined at the first call rather than during static initialisation, so it does not depend on the
// order in which other files' statics are built.
const std::string& KeySkin() {
    static const std::string key = Key::key + DataDog::KEY_SKIN;
    return key;
}

const std::string& KeySkinShow() {
    static const std::string key = Key::key + DataDog::KEY_SKIN_SHOW;
    return key;
}

/// A stable partition keeping order inside both groups: the skins that pass first.
void OwnedFirst(std::vector<DataDogSkin*>& list) {
    std::stable_partition(list.begin(), list.end(), [](const DataDogSkin* s) { return s->Own(); });
}

} // namespace

std::string_view DogTypeName(DOG_TYPE type) {
    switch (type) {
    case DOG_TYPE::FREE:
        return "FREE";
    case DOG_TYPE::UNLOCK_STAR:
        return "UNLOCK_STAR";
    case DOG_TYPE::EVENT:
        return "EVENT";
    }
    return "";
}

void DataDog::Init() {
    // Set before the empty check, so a catalogue without skins is still reachable through
    // Instance.
    instance = engine::Ref<DataDog>(this);
    if (skins.empty()) {
        engine::Log::Warning("Dog skin empty!");
        return;
    }
    // Own reads through the keys built here, so this loop must finish before the ownership checks
    // below.
    for (DataDogSkin& skin : skins)
        skin.Init();
    // A valid stored choice is kept. Otherwise the loop runs on to the end: with skins 0 and 2
    // owned out of four it stores 0, then 2, and 2 remains.
    if (const DataDogSkin* current = SkinCurrent(); current && current->Own()) return;
    // The equipped skin is gone or not owned: wear the last owned skin (none owned: keep the index).
    for (int i = 0; i < Count(); ++i)
        if (skins[static_cast<std::size_t>(i)].Own()) SetIndexSkinCurrent(i);
}

void DataDog::SetDestroy() {
    // Destroying a second catalogue must not clear the reference to the one in use.
    if (instance.Get() == this) instance.Reset();
}

void DataDog::OnDestroy() {
    SetDestroy();
}

void DataDog::PickNextStarGoal() {
    NextSkinShow();
}

int DataDog::IndexSkinCurrent() const {
    return RWPlayerPrefs::GetInt(KeySkin(), 0);
}

void DataDog::SetIndexSkinCurrent(int index) {
    RWPlayerPrefs::SetInt(KeySkin(), index);
}

int DataDog::IndexSkinShow() const {
    return RWPlayerPrefs::GetInt(KeySkinShow(), 0);
}

void DataDog::SetIndexSkinShow(int index) {
    RWPlayerPrefs::SetInt(KeySkinShow(), index);
}

DataDogSkin* DataDog::GetSkin(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return &skins[static_cast<std::size_t>(index)];
}

int DataDog::GetSkin(const DataDogSkin* skin) const {
    if (!skin || skins.empty()) return -1;
    // Only an element of this vector has an index. A copy of a skin gives -1, even with the same
    // name.
    if (skin < skins.data() || skin >= skins.data() + skins.size()) return -1;
    return static_cast<int>(skin - skins.data());
}

int DataDog::ChangeSkin(int index) {
    const DataDogSkin* skin = GetSkin(index);
    // A refused change stores nothing and reports the skin still equipped.
    if (!skin || !skin->Own()) return IndexSkinCurrent();
    SetIndexSkinCurrent(index);
    return index;
}

int DataDog::ChangeSkin(const DataDogSkin* skin) {
    if (!skin) return IndexSkinCurrent();
    // A foreign skin becomes index -1 here, which the other overload refuses.
    return ChangeSkin(GetSkin(skin));
}

std::string DataDog::SkinCurrentName() {
    const DataDogSkin* skin = SkinCurrent();
    return skin ? skin->Name() : std::string();
}

std::string DataDog::GetPathDog() {
    DataDog* dog = Instance();
    const DataDogSkin* skin = dog ? dog->SkinCurrent() : nullptr;
    if (!skin) return {};
    return RW::Utilities::CompositeFormat(FORMAT_PATH_SKIN, {RESOURCE_FOLDER_DOG, skin->Prefab()});
}

std::string DataDog::GetPathDogShop(const DataDogSkin* skin) {
    if (!Instance() || !skin) return {};
    return RW::Utilities::CompositeFormat(FORMAT_PATH_SKIN, {RESOURCE_FOLDER_SHOP, skin->Prefab()});
}

std::vector<DataDogSkin*> DataDog::OfType(DOG_TYPE type) {
    std::vector<DataDogSkin*> list;
    for (DataDogSkin& skin : skins)
        if (skin.Type() == type) list.push_back(&skin);
    return list;
}

std::vector<DataDogSkin*> DataDog::SkinsUnlockStarSort() {
    std::vector<DataDogSkin*> list = OfType(DOG_TYPE::UNLOCK_STAR);
    std::stable_sort(list.begin(), list.end(),
                     [](const DataDogSkin* a, const DataDogSkin* b) { return a->Star() < b->Star(); });
    return list;
}

std::vector<DataDogSkin*> DataDog::GetAllSkin(DOG_TYPE type) {
    switch (type) {
    case DOG_TYPE::FREE:
        return GetAllFreeSkin();
    case DOG_TYPE::UNLOCK_STAR:
        return GetAllUnlockStarSkin();
    case DOG_TYPE::EVENT:
        return GetAllEventSkin();
    }
    return {};
}

std::vector<DataDogSkin*> DataDog::GetAllFreeSkin() {
    std::vector<DataDogSkin*> list = OfType(DOG_TYPE::FREE);
    OwnedFirst(list);
    return list;
}

std::vector<DataDogSkin*> DataDog::GetAllEventSkin() {
    std::vector<DataDogSkin*> list = OfType(DOG_TYPE::EVENT);
    OwnedFirst(list);
    return list;
}

std::vector<DataDogSkin*> DataDog::GetAllUnlockStarSkin() {
    std::vector<DataDogSkin*> list = SkinsUnlockStarSort();
    // The list arrives sorted by stars and the second sort is stable, so star order survives
    // inside each group. Skins at 10 (locked), 20 (owned) and 30 (activated) come out as 20, 30,
    // 10.
    auto rank = [](const DataDogSkin* s) { return s->Own() ? 0 : (s->IsWatchAds() ? 1 : 2); };
    std::stable_sort(list.begin(), list.end(),
                     [&](const DataDogSkin* a, const DataDogSkin* b) { return rank(a) < rank(b); });
    return list;
}

std::vector<DataDogSkin*> DataDog::GetAllEventDailyGiftSkin() {
    std::vector<DataDogSkin*> list;
    for (DataDogSkin& skin : skins)
        if (skin.IsDailyGift()) list.push_back(&skin);
    // ItemDayData::DogSkin indexes this list by day - 1, so the order decides which gift a day
    // gives. Skins sharing a day keep catalogue order.
    std::stable_sort(list.begin(), list.end(),
                     [](const DataDogSkin* a, const DataDogSkin* b) { return a->Day() < b->Day(); });
    return list;
}

DataDogSkin* DataDog::NextSkinShow() {
    for (DataDogSkin* skin : SkinsUnlockStarSort()) {
        if (skin->Own() || skin->IsWatchAds()) continue;
        engine::Log::Info("Next unlock star skin: ", skin->Name());
        // Stores the catalogue index, which can differ from the position in the sorted list.
        SetIndexSkinShow(GetSkin(skin));
        return skin;
    }
    // The stored index is left alone here, so SkinShow can still return a goal already reached.
    return nullptr;
}

DataDogSkin* DataDog::ReachStarGoal(int starCount, DataDogSkin* goal) {
    // The stored goal stays on the last star skin once all are reached, the shop may claim a goal before a
    // win reaches it, and a changed catalogue may put another kind of skin at the stored index: such a goal
    // is reached already, so the current choice stands in for it and nothing is offered twice.
    if (goal && (goal->Type() != DOG_TYPE::UNLOCK_STAR || goal->Own() || goal->IsWatchAds()))
        goal = NextSkinShow();
    if (!goal || starCount < goal->Star()) return nullptr;
    // Activation must precede NextSkinShow, which would otherwise pick this same skin again. One
    // call unlocks one goal: with 50 stars and goals at 10, 20 and 30, it returns the first, and
    // the others wait for later calls.
    goal->WatchAdsActive();
    NextSkinShow();
    return goal;
}

void DataDog::HackAllSkin() {
    for (DataDogSkin& skin : skins)
        skin.SetOwn(true);
}

} // namespace game::collection
