// One level in play: the board as it stands, the slides made, undo and the hint's next slide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/block_slide.h"
#include "core/board.h"
#include "core/board_solution.h"

namespace torva {

// A plain value: copies never share a change. Every board it holds passes the board checks
// (core/board_check.h): the start passes FindLevelFault, and every slide stays within the
// block's reach, so the car may stand on the exit.
class LevelPlay {
 public:
  // The positions a block may take along its axis, its own among them.
  struct Reach {
    std::int32_t Lowest = 0;
    std::int32_t Highest = 0;

    bool Contains(std::int32_t position) const { return Lowest <= position && position <= Highest; }
    bool operator==(const Reach&) const = default;
  };

  // No level yet: a board without blocks, on which every block query raises.
  LevelPlay() = default;
  // A start that FindLevelFault refuses raises std::invalid_argument naming the fault. `par`
  // is the fewest slides stored with the level, when it is known.
  explicit LevelPlay(Board start, std::optional<std::int32_t> par = std::nullopt);

  const Board& Start() const { return start_; }
  const Board& Current() const { return current_; }
  std::optional<std::int32_t> Par() const { return par_; }
  // The slides made and not taken back, oldest first.
  const std::vector<BlockSlide>& Slides() const { return slides_; }
  std::int32_t MoveCount() const { return static_cast<std::int32_t>(slides_.size()); }
  // The player's car is out: it stands on the exit, or the latest slide left it in the last
  // column, from where it drives out by itself (so par, which counts the slide out, holds for
  // both). No block moves any more.
  bool IsSolved() const;

  // Where block `index` may go: the free cells of its lane, the exit for the player's car. A
  // fixed obstacle, and every block once the level is solved, stays where it is. An index off
  // the board raises std::out_of_range.
  Reach ReachOf(std::size_t index) const;
  // Slides block `index` to `to`. An index off the board raises std::out_of_range; a position
  // outside the block's reach, or its own, raises std::invalid_argument and changes nothing.
  BlockSlide Apply(std::size_t index, std::int32_t to);
  // Takes back the latest slide and returns it; none when there is nothing to take back.
  std::optional<BlockSlide> Undo();
  // Back to the start, with no slides made.
  void Restart();

  // The one legal slide that turns the board as it stands into `next`; none when `next`
  // differs in anything else (two blocks, another lane, a cell out of reach, no change).
  std::optional<BlockSlide> SlideTo(const Board& next) const;
  // The fewest-slides way out from the board as it stands (FewestSlides): boards one slide
  // apart, this board first and the car on the exit last, so a plan followed from the start
  // ends at par. No Moves once solved, or when there is no way out (logs "No solution.").
  BoardSolution HintPlan() const;
  // The first slide of HintPlan; none when it has none.
  std::optional<BlockSlide> Hint() const;

 private:
  Board start_;
  Board current_;
  std::optional<std::int32_t> par_;
  std::vector<BlockSlide> slides_;
};

}  // namespace torva
