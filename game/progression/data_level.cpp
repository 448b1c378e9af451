#include "game/progression/data_level.h"

#include "game/progression/key.h"
#include "toolkit/rw_player_prefs.h"
#include "toolkit/text_format.h"

#include <algorithm>

namespace game::progression {

using RW::Tools::RWPlayerPrefs;

int DataLevel::Star() const {
    // A star outside 0..3 (a damaged or edited save) must not add up to unlock every skin.
    return std::clamp(RWPlayerPrefs::GetInt(keyStar, MIN_STAR), MIN_STAR, MAX_STAR);
}

void DataLevel::SetStar(int star) {
    RWPlayerPrefs::SetInt(keyStar, std::clamp(star, MIN_STAR, MAX_STAR));
}

void DataLevel::Init(const std::string& mapName) {
    keyStar = RW::Utilities::CompositeFormat(FORMAT_KEY_STAR, {Key::key, mapName, name});
    if (int stored = RWPlayerPrefs::GetInt(keyStar, MIN_STAR); stored != Star())
        engine::Log::Warning("Stored ", keyStar, " = ", stored, " is outside ", MIN_STAR, "..", MAX_STAR,
                             "; reading it as ", Star());
}

void DataLevel::CompleteLevel(int star) {
    // A replay never lowers a result; an equal one writes nothing either.
    if (star > Star()) SetStar(star);
}

} // namespace game::progression
