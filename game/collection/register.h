#pragma once
// Registers the dog collection's component types for documents: the skin catalogue, the shop, the skin
// reward popups and the daily gift.

namespace game::collection {

/// Makes the collection's component types nameable in prefab documents (again is harmless).
void RegisterComponents();

} // namespace game::collection
