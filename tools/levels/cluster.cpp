// Whole-cluster searches on the slide search: a flood from one state, then distances from
// every solved state of the cluster at once (slides can be undone, so the graph is undirected).
#include "tools/levels/cluster.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

namespace torva::levelgen {

namespace {

using State = SlideSpace::State;

// Lane and place of a block, for the canonical order.
std::tuple<int, int, int, int, int> SortKey(const Block& b) {
  // The leading 1 puts obstacles after every car, whose keys begin with 0; among themselves they
  // go by row, then column.
  if (b.Length == 1) return {1, 0, b.Row, b.Column, 0};
  const int lane = b.IsHorizontal() ? b.Row : b.Column;
  const int place = b.IsHorizontal() ? b.Column : b.Row;
  // Orientation comes before lane, so row 3 and column 3 never mix, and cars sharing a lane end up
  // side by side, ordered by place.
  return {0, static_cast<int>(b.Orientation), lane, place, b.Length};
}

// One entry per car, in the board's block order. InLaneOrder uses the same index for these entries
// and for SlideSpace's positions, so the two numberings must agree.
struct LaneCar {
  // The factor 8 exceeds the largest row or column, 5, so lanes of different orientation never
  // share a number: orientation value 1 with column 3 gives 11.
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
  // From car 1 on, the canonical sort puts cars of one lane next to each other, so comparing
  // neighbours is enough. A car of length 2 at position 1 ends before 3: a next car at 3 passes,
  // one at 2 fails.
  for (int c = 1; c < space.CarCount(); ++c)
    if (lanes[c].lane == lanes[c - 1].lane &&
        space.Position(state, c - 1) + lanes[c - 1].length > space.Position(state, c))
      return false;
  return true;
}

}  // namespace

Board CanonicalBoard(const Board& board) {
  // Besides the null check, this keeps begin() + 1 below valid, which an empty vector would not
  // allow.
  if (!board.Blocks || board.Blocks->empty())
    throw std::invalid_argument("cannot analyse a board without blocks");
  std::vector<Block> blocks = *board.Blocks;
  // A single cell looks the same either way round, so one orientation is fixed for it; otherwise
  // equal obstacles could differ in the canonical board.
  for (Block& b : blocks)
    if (b.Length == 1) b.Orientation = BlockOrientation::Horizontal;
  // The sort starts at the second block, so the player's car stays at index 0 whatever its lane;
  // ClusterKey draws block 0 as the player's.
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
      // Refused before the write below, which would otherwise index outside the 36 cells. Columns
      // past 5 are let through to the next test.
      if (row < 0 || row > 5 || col < 0)
        throw std::invalid_argument("block " + std::to_string(k) + " lies off the grid");
      if (col > 5) continue;  // the exit cell
      char c = 'x';
      if (k == 0)
        c = 'A';
      else if (b.Length > 1)
        c = i == 0 ? (b.IsHorizontal() ? '<' : '^')
                   : (i == b.Length - 1 ? (b.IsHorizontal() ? '>' : 'v')
                                        : (b.IsHorizontal() ? '=' : '|'));
      // Cells run row by row: a horizontal car of length 3 at row 1, column 2 fills cells 8, 9 and
      // 10 with '<', '=' and '>'.
      grid[row * 6 + col] = c;
    }
  }
  return grid;
}

bool ClusterAnalyser::Flood(const SlideSpace& space, State start, std::size_t limit) {
  const SlideSearch::End end = search_.Explore(
      space, start, [](State, int) { return SlideSearch::Visit::Continue; }, {.maxStates = limit});
  // Counted before the result is judged, so a flood that went over its limit still adds to the
  // work.
  work_ += search_.States().size();
  return end != SlideSearch::End::OverLimit;
}

void ClusterAnalyser::Measure(const SlideSpace& space, ClusterReport& report) {
  // Must be read, like the solved states below, before the second search replaces the flood's
  // states in search_.
  const State start = search_.States().front();
  const std::size_t n = search_.States().size();
  report.states = n;
  solved_.clear();
  for (State s : search_.States())
    if (space.IsSolved(s)) solved_.push_back(s);
  if (solved_.empty()) {
    // One -1 per state keeps StateCount equal to the cluster's size. The report keeps its
    // defaults, so an unsolvable cluster has an empty key and no farthest board.
    distance_.assign(n, -1);
    return;
  }
  // Slides can be undone, so the search from the solved states meets the whole cluster.
  distance_.clear();
  // Depths are appended in visiting order, so distance_[i] belongs to state i of this second
  // search; the index loop below depends on that pairing.
  search_.Explore(space, solved_, [&](State s, int depth) {
    distance_.push_back(depth);
    if (s == start) report.startDistance = depth;
    return SlideSearch::Visit::Continue;
  });
  work_ += n;

  const std::vector<State>& states = search_.States();
  report.solvable = true;
  // The search goes outward by depth, so the last state visited is one of the farthest.
  report.farthest = distance_.back();
  State least = states[0];
  // All bits set as a starting value for the minimum; the last state has the farthest distance, so
  // a real state takes its place.
  State leastFarthest = ~State{0};
  for (std::size_t i = 0; i < states.size(); ++i) {
    least = std::min(least, states[i]);
    if (distance_[i] == report.farthest) {
      ++report.farthestStates;
      leastFarthest = std::min(leastFarthest, states[i]);
    }
  }
  // Taking the least packed state makes the choice independent of the board the flood began from;
  // the key below is chosen the same way.
  report.farthestBoard = space.Decode(leastFarthest);
  report.key = ClusterKey(space.Decode(least));
}

ClusterReport ClusterAnalyser::Analyse(const Board& board, std::size_t stateLimit) {
  // Kept as a member because StateBoard decodes states with it after this call returns.
  space_ = std::make_unique<SlideSpace>(CanonicalBoard(board));
  ClusterReport report;
  // Cleared first, so a truncated analysis leaves StateCount at 0 and no state can be asked for by
  // index.
  distance_.clear();
  if (!Flood(*space_, space_->Start(), stateLimit)) {
    report.truncated = true;
    // This is how many states were met before giving up, not the size of the cluster.
    report.states = search_.States().size();
    return report;
  }
  Measure(*space_, report);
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
    // Solved states with a lane's cars in another order are skipped, as they do not pack the
    // canonical board. One already seen lies in a cluster reported earlier.
    if (!InLaneOrder(*space_, lanes, solved) || seen.Contains(solved)) continue;
    ClusterReport report;
    if (!Flood(*space_, solved, stateLimit)) {
      report.truncated = true;
      report.states = search_.States().size();
    } else {
      Measure(*space_, report);
    }
    for (State s : search_.States()) seen.Add(s);
    const bool stop = report.truncated;  // its other solved states would flood it again
    reports.push_back(std::move(report));
    if (stop) break;
  }
  // search_ holds only the last cluster explored, so the indexed accessors are emptied rather than
  // left describing one of many.
  distance_.clear();
  return reports;
}

int ClusterAnalyser::Distance(const Board& board, int maxSlides, std::size_t stateLimit) {
  // A local space, used with near_, leaves space_, search_ and distance_ as the last Analyse set
  // them.
  const SlideSpace space(board);
  if (space.IsSolved(space.Start())) return 0;
  int found = kNotWithin;
  const SlideSearch::End end = near_.Explore(space, space.Start(),
                                             [&](State s, int depth) {
                                               if (!space.IsSolved(s))
                                                 return SlideSearch::Visit::Continue;
                                               // Depth grows as the search goes on, so the first
                                               // solved state met gives the fewest slides and the
                                               // search can stop.
                                               found = depth;
                                               return SlideSearch::Visit::Stop;
                                             },
                                             {.maxStates = stateLimit, .maxDepth = maxSlides});
  work_ += near_.States().size();
  // Running out of states or reaching maxSlides leaves found at kNotWithin; only the state limit
  // turns into kGaveUp.
  return end == SlideSearch::End::OverLimit ? kGaveUp : found;
}

SlideSpace::State ClusterAnalyser::PackedState(std::size_t index) const {
  // StateCount follows distance_, not search_: after a truncated analysis search_ still holds
  // states, but every index is refused.
  if (index >= StateCount()) throw std::out_of_range("no such state");
  return search_.States()[index];
}

Board ClusterAnalyser::StateBoard(std::size_t index) const {
  if (!space_ || index >= StateCount()) throw std::out_of_range("no such state");
  return space_->Decode(search_.States()[index]);
}

}  // namespace torva::levelgen
