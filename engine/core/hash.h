#pragma once
// A stable 64-bit hash of bytes (FNV-1a): the same on every machine and build, so it can name files and
// tag contents that other processes compare. Not for secrets or untrusted keys in hash tables.

#include <cstdint>
#include <string_view>

namespace engine {

/// The 64-bit FNV-1a hash of `bytes`.
constexpr std::uint64_t StableHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

} // namespace engine
