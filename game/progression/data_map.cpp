#include "game/progression/data_map.h"

#include <charconv>

namespace game::progression {

DataLevel* DataMap::Item(int index) {
    return index >= 0 && index < Count() ? &levels[static_cast<std::size_t>(index)] : nullptr;
}

const DataLevel* DataMap::Item(int index) const {
    return index >= 0 && index < Count() ? &levels[static_cast<std::size_t>(index)] : nullptr;
}

int DataMap::Star() const {
    int sum = 0;
    for (const DataLevel& level : levels)
        sum += level.Star();
    return sum;
}

// With "21-40" the dash is at 2 and the result is 21 and 40; "21", "-40" and "21-" are turned away
// before any parsing.
std::optional<std::pair<int, int>> DataMap::ParseRange(const std::string& name) {
    auto dash = name.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= name.size()) return std::nullopt;
    auto parse = [](const char* begin, const char* end) -> std::optional<int> {
        int value = 0;
        auto [ptr, ec] = std::from_chars(begin, end, value);
        // from_chars stops without an error at the first character it can't use, so the end check
        // is what rejects "21x-40" or "1-2-3".
        if (ec != std::errc() || ptr != end) return std::nullopt;
        return value;
    };
    const char* text = name.data();
    auto first = parse(text, text + dash);
    auto last = parse(text + dash + 1, text + name.size());
    if (!first || !last) return std::nullopt;
    return std::pair{*first, *last};
}

int DataMap::LevelStart() const {
    auto range = ParseRange(name);
    return range ? range->first : -1;
}

int DataMap::LevelEnd() const {
    auto range = ParseRange(name);
    return range ? range->second : -1;
}

bool DataMap::IsUnLock(int levelMax) const {
    int start = LevelStart();
    return start >= 0 && levelMax >= start;
}

void DataMap::Init() {
    for (DataLevel& level : levels)
        level.Init(name);
}

} // namespace game::progression
