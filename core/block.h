// One car or fixed obstacle on the 6 x 6 grid, by its top-left cell.
#pragma once

#include <cstdint>
#include <string>

namespace torva {

struct BlockOrientation {
  enum Orientation : std::int32_t { Horizontal = 0, Vertical = 1 };
};

struct Block {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::int32_t Length = 0;  // 1 is a fixed obstacle, 2 and 3 are cars
  BlockOrientation::Orientation Orientation = BlockOrientation::Horizontal;

  Block() = default;
  Block(BlockOrientation::Orientation orientation, std::int32_t row, std::int32_t col,
        std::int32_t length);
  // Older level tools pass a flip flag; it has no meaning on the grid.
  Block(BlockOrientation::Orientation orientation, std::int32_t row, std::int32_t col,
        std::int32_t length, bool isFlipped);

  static bool IsInRange(std::int32_t x, std::int32_t start, std::int32_t end) {
    return start <= x && x <= end;
  }

  bool IsHorizontal() const { return Orientation == BlockOrientation::Horizontal; }
  // True when the two blocks share a cell; needs no grid, so it works past the right edge.
  bool Intersects(const Block& other) const;
  // "[row:column]"
  std::string ToString() const;

  bool operator==(const Block&) const = default;
};

}  // namespace torva
