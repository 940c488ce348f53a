// An axis-aligned rectangle in a y-up space (world units or canvas units).
#pragma once

#include <algorithm>

#include "engine/vector2.h"

namespace torva {

struct Rect {
  float x = 0;  // left edge
  float y = 0;  // bottom edge
  float width = 0;
  float height = 0;

  constexpr bool operator==(const Rect&) const = default;

  constexpr float Left() const { return x; }
  constexpr float Right() const { return x + width; }
  constexpr float Bottom() const { return y; }
  constexpr float Top() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges belong to the rectangle, so a point on a shared edge hits both neighbours.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= Left() && p.x <= Right() && p.y >= Bottom() && p.y <= Top();
  }
  constexpr bool Overlaps(const Rect& o) const {
    return Left() <= o.Right() && o.Left() <= Right() && Bottom() <= o.Top() && o.Bottom() <= Top();
  }
  static constexpr Rect FromEdges(float left, float bottom, float right, float top) {
    return {std::min(left, right), std::min(bottom, top),
            std::max(left, right) - std::min(left, right),
            std::max(bottom, top) - std::min(bottom, top)};
  }
  static constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const float l = std::max(a.Left(), b.Left()), r = std::min(a.Right(), b.Right());
    const float bo = std::max(a.Bottom(), b.Bottom()), t = std::min(a.Top(), b.Top());
    return {l, bo, std::max(0.0f, r - l), std::max(0.0f, t - bo)};
  }
};

}  // namespace torva
