// Cluster analysis: the states one set of pieces can reach from a board, each state's fewest
// slides to solved, and the canonical identity that tells two boards of one puzzle apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/slide_search.h"
#include "core/slide_space.h"

namespace torva::levelgen {

// The blocks of board in a canonical order: the player's car, then cars by orientation, lane
// and place in the lane, then obstacles by cell. Cars in one lane never pass each other, so
// every board of a cluster gets the same order.
Board CanonicalBoard(const Board& board);

// What the analysis found about the cluster of one board.
struct ClusterReport {
  bool solvable = false;   // some state of the cluster has the player's car on the exit
  bool truncated = false;  // the cluster outgrew the state limit; nothing else is known
  int farthest = -1;       // fewest slides from the farthest state, -1 when unsolvable
  int farthestStates = 0;  // how many states share that distance
  int startDistance = -1;  // fewest slides from the board that was analysed
  std::size_t states = 0;  // states of the cluster
  Board farthestBoard;     // the least packed farthest state, canonical block order
  std::string key;         // canonical identity of the cluster (see ClusterKey)
};

// Explores whole clusters with reusable scratch space; one per thread.
class ClusterAnalyser {
 public:
  // Refuses (std::invalid_argument) a board SlideSpace refuses. A cluster larger than
  // stateLimit (0: no limit) gives a truncated report.
  ClusterReport Analyse(const Board& board, std::size_t stateLimit = 0);

  // Fewest slides from board to solved when it is at most maxSlides; kNotWithin when it is
  // more or there is no solution, kGaveUp when the search outgrew stateLimit states (0: no
  // limit). Leaves the cluster of the last Analyse alone.
  static constexpr int kNotWithin = -1;
  static constexpr int kGaveUp = -2;
  int Distance(const Board& board, int maxSlides, std::size_t stateLimit = 0);

  // Every cluster of the pieces of board that holds a solved state, each once.
  std::vector<ClusterReport> AnalysePieceSet(const Board& board, std::size_t stateLimit = 0);

  // The states of the cluster of the last Analyse with their distances, nearest to solved
  // first (in flood order when the cluster has no solved state); valid until the next call.
  std::size_t StateCount() const { return distance_.size(); }
  Board StateBoard(std::size_t index) const;
  int StateDistance(std::size_t index) const { return distance_.at(index); }
  // Its packed form in canonical block order.
  SlideSpace::State PackedState(std::size_t index) const;

  // Packed states explored since construction, both passes counted.
  std::uint64_t WorkDone() const { return work_; }

 private:
  // Floods the cluster of start into search_; false when it exceeds the limit.
  bool Flood(const SlideSpace& space, SlideSpace::State start, std::size_t limit);
  // Distances from the solved states of the flood, the cluster searched again from them all
  // at once; fills the report.
  void Measure(const SlideSpace& space, ClusterReport& report);

  std::unique_ptr<SlideSpace> space_;
  SlideSearch search_;         // the cluster: its flood, then its distances
  std::vector<int> distance_;  // by index of search_'s states
  std::vector<SlideSpace::State> solved_;
  SlideSearch near_;  // Distance's own, so the cluster stays
  std::uint64_t work_ = 0;
};

// The identity of a cluster: the 36-cell picture of its least packed state in canonical
// order. '.' empty, 'x' obstacle, "AA" the player's car, "<>" / "<=>" horizontal cars and
// "^v" / "^|v" vertical ones, read top to bottom; a player's car on the exit shows one 'A'.
// Two boards are the same puzzle exactly when their keys are equal.
std::string ClusterKey(const Board& canonicalLeastState);

}  // namespace torva::levelgen
