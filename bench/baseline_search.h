// The yardstick of the fewest-slides search: a plain breadth-first search over whole slides,
// written well: each car's offset in 3 bits of a 64-bit state, an open-addressing table of the
// states seen, occupancy and moves from masks made once per board. No bound, no pruning.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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
  struct Car {
    std::size_t block = 0;
    int maxPos = 0;
    bool vertical = false;
    int laneShift = 0;                           // where its row (or column) starts
    std::array<std::uint64_t, 6> cells{};        // by position, 8-wide bit rows
    std::array<std::uint64_t, 6> columnCells{};  // the same in 8-wide columns
    const std::uint8_t* reach = nullptr;         // one of reach_
  };

  // [lane byte * 8 + position]: the positions a car can slide to, as bits, when its row (or
  // column) holds the cells of the byte, its own included. One table per shape: length 2
  // or 3, the player's car (which may go one past the edge) or another.
  using Reach = std::array<std::uint8_t, 256 * 8>;
  static Reach ReachOf(int length, int maxPos);
  const std::array<Reach, 4> reach_{ReachOf(2, 4), ReachOf(3, 3), ReachOf(2, 5), ReachOf(3, 4)};

  // Kept from board to board, as the searches of torva-solve keep theirs.
  std::vector<std::uint64_t> states_;  // in order of discovery
  std::vector<std::uint32_t> parents_;
  std::vector<std::uint64_t> table_;  // states plus one; 0 is a free slot
  std::size_t capacity_ = 0;          // slots in use, a power of two; the rest stay free
  std::size_t expanded_ = 0;
};

}  // namespace torva::bench
