// A two-component vector of single-precision floats: world points, canvas points, sizes.
#pragma once

#include <cmath>

namespace torva {

// Does plain component-wise float arithmetic on values; the compound operators, Distance and Lerp
// are built from the basic operators, so a change to one of those reaches them too.
struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  // Exact, with no tolerance for rounding: 0 equals -0, and a NaN component makes a vector unequal
  // even to itself.
  constexpr bool operator==(const Vector2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  // t is not clamped: from {0, 0} to {10, 20}, 0.25 gives {2.5, 5} and 1.5 runs past b to {15,
  // 30}. Rounding can leave t = 1 slightly off b.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

}  // namespace torva
