// The fewest-slides solver of torva-solve: a best-first search on packed states, ordered by
// slides so far plus a lower bound on the slides left, that keeps its memory from board to
// board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/board_solution.h"
#include "core/slide_space.h"
#include "core/state_map.h"

namespace torva {

class FewestSlides {
 public:
  using State = SlideSpace::State;

  // Fewest slides from board to the player's car on the exit, MoveCount + 1 boards each one
  // slide from the one before; the default solution when there is none. Refuses boards as
  // SlideSpace does (std::invalid_argument). The same answers as SlideSearch::Run in count,
  // not always along the same boards.
  BoardSolution Solve(const Board& board);
  // The same search, given up once it has expanded maxExpanded states (StoppedAtLimit), so a
  // caller that must answer within a frame gets the default solution rather than a wait.
  BoardSolution Solve(const Board& board, std::size_t maxExpanded);

  // Whether the last search gave up at its limit before it knew the answer.
  bool StoppedAtLimit() const { return stoppedAtLimit_; }

  // States whose slides the last search looked at.
  std::size_t ExpandedCount() const { return expanded_; }

 private:
  static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

  struct Node {
    State state = 0;
    std::uint32_t parent = kNoParent;
    std::uint32_t distance : 31 = 0;
    std::uint32_t expanded : 1 = 0;
  };

  // The boards from the start to nodes_[last], then the player's slide onto the exit.
  BoardSolution PathThrough(const SlideSpace& space, std::uint32_t last) const;

  std::vector<Node> nodes_;
  std::vector<std::vector<std::uint32_t>> open_;  // nodes by slides so far plus the bound
  StateMap seen_;
  std::size_t expanded_ = 0;
  bool stoppedAtLimit_ = false;
};

}  // namespace torva
