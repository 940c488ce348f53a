// The fewest-slides solver of torva-solve and the hint: a breadth-first search on packed
// states that never slides again the car whose slide found a state, nor a car numbered below
// it whose lane that slide did not cross (the two slides only come in another order), and
// that keeps its memory from board to board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/board_solution.h"
#include "core/slide_space.h"
#include "core/state_set.h"

namespace torva {

class FewestSlides {
 public:
  using State = SlideSpace::State;

  // Room for the states of a hint's search on any catalogue level: made at once, so a search
  // asked in the middle of a frame never grows its table (and its table is never crowded).
  static constexpr std::size_t kHintRoom = std::size_t{1} << 17;

  // A search that grows its memory as boards need it and keeps it from board to board.
  FewestSlides() = default;
  // A search with room for states states before it grows.
  explicit FewestSlides(std::size_t states) : seen_(states) {}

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
  static constexpr std::uint8_t kStartTag = 0xFF;

  // The boards from the start to last, found by the search, then the player's slide onto the
  // exit.
  BoardSolution PathThrough(const SlideSpace& space, State last) const;

  std::vector<std::uint64_t> queue_;  // tagged states, in order of discovery
  StateSet seen_;
  std::size_t expanded_ = 0;
  bool stoppedAtLimit_ = false;
};

}  // namespace torva
