// The rules of one level in play, on the board's own move rules and the fewest-slides search.
#include "core/level_play.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/board_check.h"
#include "core/core_log.h"
#include "core/fewest_slides.h"

namespace torva {

namespace {

// Plays one level by keeping the start board, the current board and the list of slides in step.
// Apply checks a slide, writes it to the current board and then appends it; Undo pops the last one
// and writes the old position back. IsSolved reads the last slide as well as the board, and once
// it holds ReachOf shrinks to a block's own position, which also closes SlideTo. Hint passes the
// second board of its plan through SlideTo.
std::int32_t PositionOf(const Block& b) {
  return b.IsHorizontal() ? b.Column : b.Row;
}

std::string Name(std::size_t index) {
  return "block " + std::to_string(index);
}

}  // namespace

// start_ is declared before current_, so it is filled first and can be copied. The checks read
// start_ because the parameter has been moved from.
LevelPlay::LevelPlay(Board start, std::optional<std::int32_t> par)
    : start_(std::move(start)), current_(start_), par_(par) {
  if (auto fault = FindLevelFault(start_))
    throw std::invalid_argument("cannot play this board: " + *fault);
  if (par_ && *par_ < 1)
    throw std::invalid_argument("a par of " + std::to_string(*par_) + " slides is no level's");
}

bool LevelPlay::IsSolved() const {
  if (!current_.Blocks || current_.BlockCount() == 0) return false;
  const Block& player = current_.BlockAt(0);
  // In 64 bits the sum cannot overflow. On a board 6 wide, a car of length 2 ends at 6 from column
  // 4, touching the edge, and at 7 from column 5, on the exit.
  const std::int64_t end = std::int64_t{player.Column} + player.Length;
  if (end > Board::Width) return true;
  // Nothing stands between the last column and the exit, so the slide that brings the car there
  // takes it out; a car that starts there still has its slide out to make.
  return end == Board::Width && !slides_.empty() && slides_.back().Index == 0;
}

LevelPlay::Reach LevelPlay::ReachOf(std::size_t index) const {
  const Block& b = current_.BlockAt(index);
  const std::int32_t at = PositionOf(b);
  if (b.Length < 2 || IsSolved()) return {at, at};
  // The movement counts free cells each way: a block at 2 with one free before it and two after
  // reaches 1 to 4.
  const Board::Movement m = current_.CalculateMovement(index);
  if (b.IsHorizontal()) return {at - m.Left, at + m.Right};
  return {at - m.Up, at + m.Down};
}

BlockSlide LevelPlay::Apply(std::size_t index, std::int32_t to) {
  const std::int32_t from = PositionOf(current_.BlockAt(index));
  // A block's reach includes its own position, so without this test a slide of no cells would be
  // recorded and counted as a move.
  if (to == from)
    throw std::invalid_argument(Name(index) + " stands at " + std::to_string(to) +
                                " already: no slide");
  if (IsSolved()) throw std::invalid_argument("the level is solved: " + Name(index) + " stays");
  const Reach reach = ReachOf(index);
  if (!reach.Contains(to))
    throw std::invalid_argument(
        Name(index) + " cannot slide from " + std::to_string(from) + " to " + std::to_string(to) +
        ": it reaches " + std::to_string(reach.Lowest) + " to " + std::to_string(reach.Highest));
  current_.AddNewValue(index, to);
  slides_.push_back({index, from, to});
  return slides_.back();
}

std::optional<BlockSlide> LevelPlay::Undo() {
  if (slides_.empty()) return std::nullopt;
  const BlockSlide last = slides_.back();
  slides_.pop_back();
  // No reach test is needed: later slides are already taken back, so the cells the block came
  // through are free again.
  current_.AddNewValue(last.Index, last.From);
  return last;
}

void LevelPlay::Restart() {
  current_ = start_;
  slides_.clear();
}

std::optional<BlockSlide> LevelPlay::SlideTo(const Board& next) const {
  if (!next.Blocks || !current_.Blocks || next.BlockCount() != current_.BlockCount())
    return std::nullopt;
  std::optional<std::size_t> moved;
  for (std::size_t i = 0; i < next.BlockCount(); ++i) {
    if (next.BlockAt(i) == current_.BlockAt(i)) continue;
    if (moved) return std::nullopt;  // two blocks at once is no slide
    moved = i;
  }
  if (!moved) return std::nullopt;
  const Block& from = current_.BlockAt(*moved);
  const Block& to = next.BlockAt(*moved);
  if (to.Orientation != from.Orientation || to.Length != from.Length ||
      (from.IsHorizontal() ? to.Row != from.Row : to.Column != from.Column))
    return std::nullopt;
  // The reach is one unbroken range on the current board, so a jump over another block is refused.
  if (!ReachOf(*moved).Contains(PositionOf(to))) return std::nullopt;
  return BlockSlide{*moved, PositionOf(from), PositionOf(to)};
}

BoardSolution LevelPlay::HintPlan() const {
  if (!current_.Blocks || IsSolved()) return {};
  // Fewest slides, not fewest steps: the moves the HUD counts against the level's par.
  FewestSlides search(FewestSlides::kHintRoom);
  BoardSolution plan = search.Solve(current_);
  if (!plan.Moves) CoreLog::Write("No solution.");
  return plan;
}

std::optional<BlockSlide> LevelPlay::Hint() const {
  const BoardSolution plan = HintPlan();
  if (!plan.Moves || plan.Moves->size() < 2) return std::nullopt;
  return SlideTo((*plan.Moves)[1]);
}

}  // namespace torva
