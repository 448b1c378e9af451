#pragma once
// Tags and the 32 named layers, from "Settings/Layers" ({"layers": [...32 names...], "tags": [...]}).
// Masks are bit sets of layer indices.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::LayerMask {

/// Index of a named layer, or -1.
int NameToLayer(std::string_view name);
/// Name of a layer index ("" when unnamed).
std::string LayerToName(int layer);
/// A mask with the named layers set (unknown names are ignored).
std::uint32_t GetMask(std::initializer_list<std::string_view> names);
/// A mask from a list of names.
std::uint32_t GetMask(const std::vector<std::string>& names);
/// The tag list.
const std::vector<std::string>& Tags();
/// Reloads the settings (tests and tools).
void Reload();

} // namespace engine::LayerMask
