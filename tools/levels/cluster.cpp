// Whole-cluster breadth-first searches: a flood from one state, then distances from every
// solved state of the cluster at once (slides can be undone, so the graph is undirected).
#include "tools/levels/cluster.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace torva::levelgen {

namespace {

using State = SlideSpace::State;

// Lane and place of a block, for the canonical order.
std::tuple<int, int, int, int, int> SortKey(const Block& b) {
  if (b.Length == 1) return {1, 0, b.Row, b.Column, 0};
  const int lane = b.IsHorizontal() ? b.Row : b.Column;
  const int place = b.IsHorizontal() ? b.Column : b.Row;
  return {0, static_cast<int>(b.Orientation), lane, place, b.Length};
}

struct LaneCar {
  int lane = 0;  // orientation * 8 + row or column
  int length = 0;
};

std::vector<LaneCar> CarLanes(const Board& canonical) {
  std::vector<LaneCar> lanes;
  for (const Block& b : *canonical.Blocks)
    if (b.Length >= 2)
      lanes.push_back(
          {static_cast<int>(b.Orientation) * 8 + (b.IsHorizontal() ? b.Row : b.Column), b.Length});
  return lanes;
}

// True when the cars of each lane stand in canonical order, so the state is the canonical
// packing of its board.
bool InLaneOrder(const SlideSpace& space, const std::vector<LaneCar>& lanes, State state) {
  for (int c = 1; c < space.CarCount(); ++c)
    if (lanes[c].lane == lanes[c - 1].lane &&
        space.Position(state, c - 1) + lanes[c - 1].length > space.Position(state, c))
      return false;
  return true;
}

}  // namespace

Board CanonicalBoard(const Board& board) {
  if (!board.Blocks || board.Blocks->empty())
    throw std::invalid_argument("cannot analyse a board without blocks");
  std::vector<Block> blocks = *board.Blocks;
  for (Block& b : blocks)
    if (b.Length == 1) b.Orientation = BlockOrientation::Horizontal;
  std::stable_sort(blocks.begin() + 1, blocks.end(),
                   [](const Block& a, const Block& b) { return SortKey(a) < SortKey(b); });
  return Board(std::move(blocks));
}

std::string ClusterKey(const Board& board) {
  std::string grid(36, '.');
  for (std::size_t k = 0; k < board.BlockCount(); ++k) {
    const Block& b = board.BlockAt(k);
    for (int i = 0; i < b.Length; ++i) {
      const int row = b.IsHorizontal() ? b.Row : b.Row + i;
      const int col = b.IsHorizontal() ? b.Column + i : b.Column;
      if (row < 0 || row > 5 || col < 0) throw std::invalid_argument("block off the grid");
      if (col > 5) continue;  // the exit cell
      char c = 'x';
      if (k == 0)
        c = 'A';
      else if (b.Length > 1)
        c = i == 0 ? (b.IsHorizontal() ? '<' : '^')
                   : (i == b.Length - 1 ? (b.IsHorizontal() ? '>' : 'v')
                                        : (b.IsHorizontal() ? '=' : '|'));
      grid[row * 6 + col] = c;
    }
  }
  return grid;
}

bool ClusterAnalyser::Flood(const SlideSpace& space, State start, std::size_t limit) {
  // The last cluster's size is a good guess: a climb looks at similar boards one by one.
  table_.Reset(std::max<std::size_t>(1024, states_.size()));
  states_.clear();
  table_.Insert(start, 0);
  states_.push_back(start);
  bool overflow = false;
  for (std::size_t head = 0; head < states_.size() && !overflow; ++head) {
    space.ForEachSlide(states_[head], [&](State next) {
      if (overflow) return;
      if (!table_.Insert(next, static_cast<std::uint32_t>(states_.size())).second) return;
      states_.push_back(next);
      if (limit != 0 && states_.size() > limit) overflow = true;
    });
  }
  work_ += states_.size();
  return !overflow;
}

void ClusterAnalyser::Measure(const SlideSpace& space, ClusterReport& report) {
  const std::size_t n = states_.size();
  report.states = n;
  distance_.assign(n, -1);
  queue_.clear();
  for (std::size_t i = 0; i < n; ++i)
    if (space.IsSolved(states_[i])) {
      distance_[i] = 0;
      queue_.push_back(static_cast<std::uint32_t>(i));
    }
  if (queue_.empty()) return;
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const std::uint32_t at = queue_[head];
    const int next = distance_[at] + 1;
    space.ForEachSlide(states_[at], [&](State s) {
      const std::uint32_t index = table_.Insert(s, 0).first;  // always present: same cluster
      if (distance_[index] < 0) {
        distance_[index] = next;
        queue_.push_back(index);
      }
    });
  }
  work_ += n;

  report.solvable = true;
  report.startDistance = distance_[0];
  report.farthest = distance_[queue_.back()];
  State least = states_[0];
  State leastFarthest = ~State{0};
  for (std::size_t i = 0; i < n; ++i) {
    least = std::min(least, states_[i]);
    if (distance_[i] == report.farthest) {
      ++report.farthestStates;
      leastFarthest = std::min(leastFarthest, states_[i]);
    }
  }
  report.farthestBoard = space.Decode(leastFarthest);
  report.key = ClusterKey(space.Decode(least));
}

ClusterReport ClusterAnalyser::Analyse(const Board& board, std::size_t stateLimit) {
  space_ = std::make_unique<SlideSpace>(CanonicalBoard(board));
  ClusterReport report;
  if (!Flood(*space_, space_->Start(), stateLimit)) {
    report.truncated = true;
    report.states = states_.size();
    states_.clear();
    distance_.clear();
    return report;
  }
  Measure(*space_, report);
  if (!report.solvable) distance_.assign(states_.size(), -1);
  return report;
}

std::vector<ClusterReport> ClusterAnalyser::AnalysePieceSet(const Board& board,
                                                            std::size_t stateLimit) {
  const Board canonical = CanonicalBoard(board);
  space_ = std::make_unique<SlideSpace>(canonical);
  const std::vector<LaneCar> lanes = CarLanes(canonical);
  StateTable seen;
  std::vector<ClusterReport> reports;
  for (State solved : space_->SolvedStates()) {
    if (!InLaneOrder(*space_, lanes, solved) || seen.Contains(solved)) continue;
    ClusterReport report;
    if (!Flood(*space_, solved, stateLimit)) {
      report.truncated = true;
      report.states = states_.size();
    } else {
      Measure(*space_, report);
    }
    for (State s : states_) seen.Insert(s, 0);
    const bool stop = report.truncated;  // its other solved states would flood it again
    reports.push_back(std::move(report));
    if (stop) break;
  }
  states_.clear();
  distance_.clear();
  return reports;
}

int ClusterAnalyser::Distance(const Board& board, int maxSlides, std::size_t stateLimit) {
  const SlideSpace space(board);
  if (space.IsSolved(space.Start())) return 0;
  seenNear_.Reset(std::max<std::size_t>(1024, near_.size()));
  near_.assign(1, space.Start());
  seenNear_.Insert(space.Start(), 0);
  bool solved = false;
  bool overflow = false;
  std::size_t begin = 0;
  int result = kNotWithin;
  for (int depth = 0; depth < maxSlides && result == kNotWithin; ++depth) {
    const std::size_t end = near_.size();
    if (begin == end) break;  // the whole cluster seen: no solution
    for (std::size_t i = begin; i < end && !solved && !overflow; ++i)
      space.ForEachSlide(near_[i], [&](SlideSpace::State next) {
        if (solved || overflow || !seenNear_.Insert(next, 0).second) return;
        solved = space.IsSolved(next);
        near_.push_back(next);
        overflow = stateLimit != 0 && near_.size() > stateLimit;
      });
    if (solved)
      result = depth + 1;
    else if (overflow)
      result = kGaveUp;
    begin = end;
  }
  work_ += near_.size();
  return result;
}

Board ClusterAnalyser::StateBoard(std::size_t index) const {
  if (!space_ || index >= states_.size()) throw std::out_of_range("no such state");
  return space_->Decode(states_[index]);
}

}  // namespace torva::levelgen
