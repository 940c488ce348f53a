// The packed fewest-slides search.
#include "core/slide_search.h"

#include <algorithm>

namespace torva {

namespace {
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
}

BoardSolution SlideSearch::Run(const Board& board) {
  const SlideSpace space(board);
  states_.assign(1, space.Start());
  parents_.assign(1, kNone);
  seen_.Reset(4096);
  seen_.Add(space.Start());
  expanded_ = 0;

  std::uint32_t goal = space.IsSolved(space.Start()) ? 0 : kNone;
  // Breadth first, so the first solved state found lies at the fewest slides.
  for (std::size_t head = 0; head < states_.size() && goal == kNone; ++head) {
    ++expanded_;
    // Every state lists its parent among its neighbours: skip it without a lookup.
    const SlideSpace::State parent = head == 0 ? states_[0] : states_[parents_[head]];
    space.VisitSlides(states_[head], [&](const SlideSpace::State* children, int count) {
      for (int i = 0; i < count; ++i) seen_.Prefetch(children[i]);
      for (int i = 0; i < count && goal == kNone; ++i) {
        const SlideSpace::State next = children[i];
        if (next == parent) continue;
        const auto index = static_cast<std::uint32_t>(states_.size());
        if (!seen_.Add(next)) continue;
        states_.push_back(next);
        parents_.push_back(static_cast<std::uint32_t>(head));
        if (space.IsSolved(next)) goal = index;
      }
    });
  }
  if (goal == kNone) return BoardSolution{};

  std::vector<Board> boards;
  for (std::uint32_t i = goal; i != kNone; i = parents_[i])
    boards.push_back(space.Decode(states_[i]));
  std::reverse(boards.begin(), boards.end());
  return BoardSolution::OfSlides(std::move(boards));
}

}  // namespace torva
