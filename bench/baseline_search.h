// The yardstick of the fewest-slides search: a textbook bitboard breadth-first search over
// whole slides with one hash set of visited states, written plainly.
#pragma once

#include <cstddef>

#include "core/board.h"
#include "core/board_solution.h"

namespace torva::bench {

class BaselineSearch {
 public:
  // Fewest slides from board (a checked level board) to the player's car on the exit; the
  // default solution when there is none.
  BoardSolution Solve(const Board& board);
  // States whose slides the last search looked at.
  std::size_t ExpandedCount() const { return expanded_; }

 private:
  std::size_t expanded_ = 0;
};

}  // namespace torva::bench
