#pragma once
// Small value types of the 2D world: vectors, colours and the usual scalar helpers.
// World units are metres; angles in the object model are degrees about z.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

/// A 2D vector.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    /// Length of the vector.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    /// Squared length (no square root).
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction, or zero for a (near) zero vector.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    /// Dot product.
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    /// z of the 3D cross product.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    /// Distance between two points.
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    /// Linear interpolation, t clamped to [0, 1].
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    /// Unsigned angle in degrees between two vectors.
    static float Angle(Vec2 a, Vec2 b) {
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (d < 1e-15f) return 0;
        return std::acos(std::clamp(Dot(a, b) / d, -1.0f, 1.0f)) * 57.29578f;
    }
    /// Moves `current` towards `target` by at most `maxDelta`.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
        Vec2 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

/// A 3D vector; the object model keeps z for draw depth and passes it through unchanged.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v)
        : x(v.x), y(v.y) {} // NOLINT: implicit, so a 2D point passes wherever a position is asked for

    constexpr operator Vec2() const { return {x, y}; } // NOLINT
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec3&) const = default;
    /// Length of the vector.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

/// An RGBA colour with components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    /// Component-wise interpolation, t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// "#RRGGBB" or "#RRGGBBAA" (the '#' optional) as a colour; nullopt when malformed.
std::optional<Color> ParseHexColor(std::string_view text);

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
/// Clamps to [lo, hi].
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
/// Clamps to [0, 1].
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
/// Linear interpolation, t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
/// Where v lies between a and b, clamped to [0, 1].
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
/// True when two floats are equal up to a small relative tolerance.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
/// Moves towards target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// Nearest integer, halves to even.
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
} // namespace Mathf

/// Rotates a vector by degrees counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace engine
