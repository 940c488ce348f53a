// Breadth-first search over whole slides on packed states: the fewest-slides solver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/board_solution.h"
#include "core/slide_space.h"
#include "core/state_table.h"

namespace torva {

class SlideSearch {
 public:
  // Fewest slides from board to the player's car on the exit; the default solution when
  // there is none. Refuses boards as SlideSpace does (std::invalid_argument).
  BoardSolution Run(const Board& board);

  // States taken from the queue by the last run.
  std::size_t ExpandedCount() const { return expanded_; }

 private:
  // Kept between runs so repeated searches reuse their memory.
  std::vector<SlideSpace::State> states_;
  std::vector<std::uint32_t> parents_;
  StateTable seen_;
  std::size_t expanded_ = 0;
};

}  // namespace torva
