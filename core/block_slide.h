// One slide of one block along its axis: the column of a horizontal block, the row of a
// vertical one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torva {

struct BlockSlide {
  std::size_t Index = 0;  // the block's place on the board, 0 the player's car
  std::int32_t From = 0;
  std::int32_t To = 0;

  bool operator==(const BlockSlide&) const = default;
};

}  // namespace torva
