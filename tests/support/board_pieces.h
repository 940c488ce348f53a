// A board's pieces in a form two boards can be compared by, for the share-code tests.
#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/board.h"

namespace torva::testing {

// The same pieces, whatever the order of the list after the player's car; a wall has no
// orientation.
inline std::vector<Block> Pieces(const Board& board) {
  std::vector<Block> blocks = *board.Blocks;
  for (Block& b : blocks)
    if (b.Length == 1) b.Orientation = BlockOrientation::Horizontal;
  std::sort(blocks.begin() + 1, blocks.end(), [](const Block& x, const Block& y) {
    return std::tie(x.Row, x.Column) < std::tie(y.Row, y.Column);
  });
  return blocks;
}

}  // namespace torva::testing
