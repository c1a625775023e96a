// Two-component integer vector: grid cells, pixel sizes and counts.
#pragma once

#include <cmath>

#include "engine/core/Vector2.h"

namespace engine {

// Integer arithmetic that widens implicitly to Vector2, so a cell can be passed where a float
// vector is expected. The way back is explicit, through a named rounding.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Float holds integers exactly up to 16,777,216 in magnitude; larger components are rounded.
    constexpr operator Vector2() const {  // NOLINT: widening is always exact enough
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }

    // The squares are summed as int before the cast, so the sum must fit in int; components up to
    // 32,767 do.
    float Magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y)); }
    constexpr int SqrMagnitude() const { return x * x + y * y; }

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    // A float factor is truncated to int first: (2, 3) * 2.5f gives (4, 6), while 2.5f * (2, 3)
    // goes through Vector2 and gives (5, 7.5).
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2Int&) const = default;

    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
};

}  // namespace engine
