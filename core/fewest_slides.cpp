// The best-first fewest-slides search.
#include "core/fewest_slides.h"

#include <algorithm>
#include <limits>

namespace torva {

BoardSolution FewestSlides::Solve(const Board& board) {
  return Solve(board, std::numeric_limits<std::size_t>::max());
}

BoardSolution FewestSlides::Solve(const Board& board, std::size_t maxExpanded) {
  const SlideSpace space(board);
  stoppedAtLimit_ = false;
  nodes_.clear();
  for (std::vector<std::uint32_t>& bucket : open_) bucket.clear();
  seen_.Clear();
  expanded_ = 0;

  const State start = space.Start();
  if (space.IsSolved(start)) return BoardSolution::OfSlides({space.Decode(start)});
  if (space.LaneWalledOff(start)) return BoardSolution{};
  nodes_.push_back(Node{start, kNoParent, 0, 0});
  bool added = false;
  const StateMap::Slot first = seen_.Find(start, added);
  seen_.Distance(first) = 0;
  seen_.Index(first) = 0;
  const int startBound = space.LowerBound(start, space.CellsOf(start));
  if (startBound == 1) return PathThrough(space, 0);
  const auto firstEstimate = static_cast<std::size_t>(startBound);
  if (open_.size() <= firstEstimate) open_.resize(firstEstimate + 1);
  open_[firstEstimate].push_back(0);

  // The bound is consistent (it changes by at most one a slide), so estimates never fall
  // below the one being taken, and a node's distance is the fewest when it is expanded.
  // Within one estimate the newest node goes first: it is the deepest, nearest the exit.
  std::size_t waiting = 1;  // entries in open_
  for (std::size_t estimate = firstEstimate; waiting > 0; ++estimate) {
    // A child's estimate is this one, or one or two more.
    if (open_.size() < estimate + 3) open_.resize(estimate + 3);
    while (!open_[estimate].empty()) {
      const std::uint32_t index = open_[estimate].back();
      open_[estimate].pop_back();
      --waiting;
      if (nodes_[index].expanded) continue;  // it came nearer later and was expanded then
      if (expanded_ >= maxExpanded) {
        stoppedAtLimit_ = true;
        return BoardSolution{};
      }
      nodes_[index].expanded = 1;
      const Node node = nodes_[index];  // a copy: new nodes move the array
      ++expanded_;
      // A clear way to the exit: one slide left, and no path can be shorter than estimate.
      if (estimate - node.distance == 1) return PathThrough(space, index);
      const std::uint32_t distance = node.distance + 1;
      std::uint32_t found = kNoParent;
      space.VisitSlidesWithCells(
          node.state, [&](const State* children, int count, SlideSpace::Cells cells) {
            for (int i = 0; i < count; ++i) seen_.Prefetch(children[i]);
            for (int i = 0; i < count; ++i) {
              const StateMap::Slot slot = seen_.Find(children[i], added);
              std::uint32_t& known = seen_.Distance(slot);
              if (!added && known <= distance) continue;
              known = distance;
              std::uint32_t& child = seen_.Index(slot);
              if (added) {
                child = static_cast<std::uint32_t>(nodes_.size());
                nodes_.push_back(Node{children[i], index, distance, 0});
              } else {
                nodes_[child].parent = index;
                nodes_[child].distance = distance;
              }
              const auto bound = static_cast<std::size_t>(
                  space.LowerBound(children[i], space.AfterSlide(node.state, cells, children[i])));
              if (bound == 1 && distance + 1 == estimate) {
                found = child;
                return;
              }
              open_[distance + bound].push_back(child);
              ++waiting;
            }
          });
      if (found != kNoParent) return PathThrough(space, found);
    }
  }
  return BoardSolution{};
}

BoardSolution FewestSlides::PathThrough(const SlideSpace& space, std::uint32_t last) const {
  std::vector<Board> boards;
  boards.push_back(space.Decode(space.OnExit(nodes_[last].state)));
  for (std::uint32_t i = last; i != kNoParent; i = nodes_[i].parent)
    boards.push_back(space.Decode(nodes_[i].state));
  std::reverse(boards.begin(), boards.end());
  return BoardSolution::OfSlides(std::move(boards));
}

}  // namespace torva
