// The breadth-first fewest-slides search.
#include "core/fewest_slides.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace torva {

BoardSolution FewestSlides::Solve(const Board& board) {
  return Solve(board, std::numeric_limits<std::size_t>::max());
}

BoardSolution FewestSlides::Solve(const Board& board, std::size_t maxExpanded) {
  const SlideSpace space(board);
  // A legal board holds at most 18 cars (36 cells), 54 bits of state; the tag fits above.
  if (space.CarCount() * 3 > StateSet::kStateBits)
    throw std::invalid_argument("cannot search this board: more than 18 cars");
  stoppedAtLimit_ = false;
  expanded_ = 0;
  seen_.Clear(queue_);
  queue_.clear();

  const State start = space.Start();
  if (space.IsSolved(start)) return BoardSolution::OfSlides({space.Decode(start)});
  if (space.LaneWalledOff(start)) return BoardSolution{};
  seen_.Add(start, kStartTag);
  queue_.push_back(StateSet::Tagged(start, kStartTag));
  if (space.LaneClear(start, space.CellsOf(start))) return PathThrough(space, start);

  // Breadth first. A state's tag says which car's slide found it and where that car came
  // from: the way back, and a car not to slide again (each of its other places is a
  // neighbour of the state before, found from there already).
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    if (expanded_ >= maxExpanded) {
      stoppedAtLimit_ = true;
      return BoardSolution{};
    }
    ++expanded_;
    const State state = StateSet::StateOf(queue_[head]);
    const std::uint8_t tag = StateSet::TagOf(queue_[head]);
    const int movedCar = tag >> 3;
    const std::uint64_t swept =
        tag == kStartTag ? ~std::uint64_t{0}
                         : space.Swept(movedCar, tag & 7, space.Position(state, movedCar));
    State found = 0;
    bool solved = false;
    space.VisitSlidesIndependentOf(
        state, space.CellsOf(state), movedCar, swept,
        [&](const State* children, int count, SlideSpace::Cells cells) {
          seen_.Reserve(count);
          for (int i = 0; i < count; ++i) seen_.Prefetch(children[i]);
          for (int i = 0; i < count; ++i) {
            const State child = children[i];
            const int car = __builtin_ctzll(state ^ child) / 3;
            const auto tag = static_cast<std::uint8_t>(car << 3 | space.Position(state, car));
            if (!seen_.AddReserved(child, tag)) continue;
            queue_.push_back(StateSet::Tagged(child, tag));
            if (space.LaneClear(child, space.AfterSlide(state, cells, child))) {
              found = child;
              solved = true;
              return;
            }
          }
        });
    if (solved) return PathThrough(space, found);
  }
  return BoardSolution{};
}

BoardSolution FewestSlides::PathThrough(const SlideSpace& space, State last) const {
  std::vector<Board> boards;
  boards.push_back(space.Decode(space.OnExit(last)));
  for (State s = last;;) {
    boards.push_back(space.Decode(s));
    const std::uint8_t tag = seen_.TagIn(s);
    if (tag == kStartTag) break;
    s = SlideSpace::WithPosition(s, tag >> 3, tag & 7);
  }
  std::reverse(boards.begin(), boards.end());
  return BoardSolution::OfSlides(std::move(boards));
}

}  // namespace torva
