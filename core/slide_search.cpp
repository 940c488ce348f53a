// The fewest-slides solver on the slide search.
#include "core/slide_search.h"

#include <algorithm>

namespace torva {

BoardSolution SlideSearch::Run(const Board& board) {
  const SlideSpace space(board);
  // Breadth first, so the first solved state found lies at the fewest slides.
  const End end = Explore(space, space.Start(), [&](State state, int) {
    return space.IsSolved(state) ? Visit::Stop : Visit::Continue;
  });
  if (end != End::Stopped) return BoardSolution{};

  std::vector<Board> boards;
  for (std::uint32_t i = static_cast<std::uint32_t>(states_.size() - 1); i != kNoParent;
       i = parents_[i])
    boards.push_back(space.Decode(states_[i]));
  std::reverse(boards.begin(), boards.end());
  return BoardSolution::OfSlides(std::move(boards));
}

}  // namespace torva
