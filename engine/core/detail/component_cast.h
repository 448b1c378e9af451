#pragma once
// Internal to engine/core: the cast behind GetComponent and FindObjectsOfType. An object's most-derived
// type alone decides whether, and at which offset, a T sits inside it, so each thread remembers the
// answer per type: the runtime's dynamic_cast (hundreds of instructions for a cross cast to an interface,
// and as many for every component that is not a T) runs once per type instead of once per lookup.

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine::detail {

/// dynamic_cast<T*>(from) for a polymorphic `from` (nullptr stays nullptr).
template <class T, class From> T* CachedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>);
    if (!from) return nullptr;
    struct Answer {
        std::ptrdiff_t offset = 0;
        bool cast = false;
    };
    thread_local std::unordered_map<const std::type_info*, Answer> answers;
    auto [it, fresh] = answers.try_emplace(&typeid(*from));
    using Bytes = std::conditional_t<std::is_const_v<From>, const char*, char*>;
    if (fresh) {
        T* cast = dynamic_cast<T*>(from);
        it->second.cast = cast != nullptr;
        if (cast)
            it->second.offset = reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from);
        return cast;
    }
    if (!it->second.cast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<Bytes>(from) + it->second.offset);
}

} // namespace engine::detail
