#include "engine/core/random.h"

#include <cmath>

namespace engine::Random {
namespace {

// splitmix64 seeding into xoshiro256**: fast, good quality, and identical on every platform
// (the standard distributions are not, which would break replays).
struct Generator {
    std::uint64_t s[4]{};
    void Seed(std::uint64_t seed) {
        for (auto& v : s) {
            seed += 0x9e3779b97f4a7c15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            v = z ^ (z >> 31);
        }
    }
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next() {
        std::uint64_t result = Rotl(s[1] * 5, 7) * 9, t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x;
        x.Seed(0x1234);
        return x;
    }();
    return g;
}

} // namespace

void InitState(std::uint64_t seed) {
    Gen().Seed(seed);
}

int Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Gen().Next() % span));
}

float Value() {
    // 24 random bits over [0, 2^24 - 1] so that both 0 and 1 are reachable.
    return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

Vec2 InsideUnitCircle() {
    float angle = Value() * 2 * Mathf::PI, radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

} // namespace engine::Random
