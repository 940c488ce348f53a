// Breadth-first search over whole slides on packed states: the one search that the
// fewest-slides solver, the cluster analysis and the level check run, each with its visitor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "core/board.h"
#include "core/board_solution.h"
#include "core/slide_space.h"
#include "core/state_table.h"

namespace torva {

// Bounds of one search run. Kept outside SlideSearch so that clang accepts `= {}` defaults
// of it inside the class.
struct SlideSearchLimits {
  std::size_t maxStates = 0;                       // 0: no limit
  int maxDepth = std::numeric_limits<int>::max();  // only states nearer than this expand
};

class SlideSearch {
 public:
  using State = SlideSpace::State;

  // What a visitor says about the state it was handed.
  enum class Visit { Continue, Stop };
  // How a run ended: every reachable state seen (within the depth limit), a visitor said
  // Stop, or more states than the limit were reached.
  enum class End { Exhausted, Stopped, OverLimit };

  using Limits = SlideSearchLimits;

  static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

  // Breadth first from starts (each at distance 0; a repeated start counts once): calls
  // visit(state, distance) once for every state reached, the starts first, then in order of
  // discovery, each state's children in SlideSpace::VisitSlides order. A Stop, or the state
  // that passes maxStates, ends the run at once; that state stays recorded.
  template <class Visitor>
  End Explore(const SlideSpace& space, std::span<const State> starts, Visitor&& visit,
              Limits limits = {});
  template <class Visitor>
  End Explore(const SlideSpace& space, State start, Visitor&& visit, Limits limits = {}) {
    return Explore(space, std::span<const State>(&start, 1), visit, limits);
  }

  // The states the last run reached, in the order visited, and the index of the state each
  // was reached from (kNoParent for a start). Valid until the next run.
  const std::vector<State>& States() const { return states_; }
  std::uint32_t ParentOf(std::size_t index) const { return parents_.at(index); }

  // Fewest slides from board to the player's car on the exit; the default solution when
  // there is none. Refuses boards as SlideSpace does (std::invalid_argument).
  BoardSolution Run(const Board& board);

  // States whose slides the last run looked at.
  std::size_t ExpandedCount() const { return expanded_; }

 private:
  // Kept between runs so repeated searches reuse their memory.
  std::vector<State> states_;
  std::vector<std::uint32_t> parents_;
  StateTable seen_;
  std::size_t expanded_ = 0;
};

template <class Visitor>
SlideSearch::End SlideSearch::Explore(const SlideSpace& space, std::span<const State> starts,
                                      Visitor&& visit, Limits limits) {
  seen_.Reset(4096);
  states_.clear();
  parents_.clear();
  expanded_ = 0;
  // No limit is the largest one, so each new state costs one comparison.
  const std::size_t maxStates = limits.maxStates == 0 ? SIZE_MAX : limits.maxStates;
  const int maxDepth = limits.maxDepth;
  End end = End::Exhausted;
  // Records a state reached for the first time; true when the run ends there.
  const auto reach = [&](State state, std::uint32_t parent, int depth) {
    states_.push_back(state);
    parents_.push_back(parent);
    if (visit(state, depth) == Visit::Stop) {
      end = End::Stopped;
      return true;
    }
    if (states_.size() > maxStates) {
      end = End::OverLimit;
      return true;
    }
    return false;
  };
  for (const State start : starts)
    if (seen_.Add(start) && reach(start, kNoParent, 0)) return end;

  if (maxDepth <= 0) return End::Exhausted;
  int depth = 0;
  std::size_t levelEnd = states_.size();
  for (std::size_t head = 0; head < states_.size(); ++head) {
    if (head == levelEnd) {
      if (++depth >= maxDepth) break;
      levelEnd = states_.size();
    }
    ++expanded_;
    // Every state lists the one it was reached from among its neighbours: skip it without a
    // lookup.
    const std::uint32_t from = parents_[head];
    const State back = from == kNoParent ? states_[head] : states_[from];
    const auto index = static_cast<std::uint32_t>(head);
    bool stop = false;
    space.VisitSlides(states_[head], [&](const State* children, int count) {
      for (int i = 0; i < count; ++i) seen_.Prefetch(children[i]);
      for (int i = 0; i < count; ++i) {
        const State next = children[i];
        if (next == back || !seen_.Add(next)) continue;
        if (reach(next, index, depth + 1)) {
          stop = true;
          return;
        }
      }
    });
    if (stop) return end;
  }
  return End::Exhausted;
}

}  // namespace torva
