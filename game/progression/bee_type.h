#pragma once
// BEE_TYPE: the kinds of bee a hive can release; the bee table maps each to its template.

#include <cstdint>

namespace game::progression {

/// The kinds of bee a hive can release.
enum class BEE_TYPE : std::int32_t { Normal = 0 };

} // namespace game::progression
