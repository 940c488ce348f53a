// Hill climbing over piece sets: mutate the farthest state of the current cluster (add,
// remove, move or resize a car, place or move a fixed obstacle), keep the change when the
// new cluster's farthest state is as far or farther, restart after a stall.
#include "tools/levels/search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "core/board_notation.h"
#include "tools/levels/cluster.h"
#include "tools/levels/rng.h"

namespace torva::levelgen {

namespace {

using Blocks = std::vector<Block>;
using Grid = std::array<std::array<bool, 6>, 6>;

// Marks the covered cells as [row][column]. Row and Column name a block's top or left cell, so a
// horizontal car of length 3 at row 2, column 1 marks (2,1), (2,2) and (2,3).
Grid Occupancy(const Blocks& blocks) {
  Grid grid{};
  for (const Block& b : blocks)
    for (int i = 0; i < b.Length; ++i) {
      const int row = b.IsHorizontal() ? b.Row : b.Row + i;
      const int col = b.IsHorizontal() ? b.Column + i : b.Column;
      if (col < 6) grid[row][col] = true;
    }
  return grid;
}

// Tests only the far edges and the cells already taken. Row and Column index the grid directly, so
// the caller must rule out negative ones: PlaceRandom starts at 0 and Mutate checks the coordinate
// first. A block that is being moved or resized has to be left out of grid, or it would collide
// with itself.
bool Fits(const Grid& grid, const Block& b) {
  for (int i = 0; i < b.Length; ++i) {
    const int row = b.IsHorizontal() ? b.Row : b.Row + i;
    const int col = b.IsHorizontal() ? b.Column + i : b.Column;
    if (row > 5 || col > 5 || grid[row][col]) return false;
  }
  return true;
}

// Length alone tells cars from obstacles: one cell is an obstacle, more is a car. The player's car
// is counted too, so a maxCars of 16 leaves room for 15 others.
int CarCount(const Blocks& blocks) {
  return static_cast<int>(
      std::count_if(blocks.begin(), blocks.end(), [](const Block& b) { return b.Length > 1; }));
}

// A block in the player's row to the right of the player's car closes the exit for good.
bool ClosesExit(const Blocks& blocks, const Block& b) {
  // Relies on the player's car standing at index 0. RandomBoard puts it there and RandomIndex
  // starts at 1, so no mutation erases it or shifts it to another index.
  const Block& player = blocks[0];
  return b.IsHorizontal() && b.Row == player.Row && b.Column > player.Column;
}

// Places a block of the given length at a random free spot; orientation random unless fixed.
bool PlaceRandom(Blocks& blocks, Rng& rng, int length, int orientation = -1) {
  // All free spots are listed before one is drawn, so each is equally likely and a full board is
  // recognised at once instead of after many failed guesses. When there is no spot, blocks stays
  // as it was.
  const Grid grid = Occupancy(blocks);
  std::vector<Block> options;
  for (int o = 0; o < 2; ++o) {
    if (orientation >= 0 && o != orientation) continue;
    // A single cell looks the same in both orientations, so the second would only list every spot
    // twice.
    if (length == 1 && o == 1) continue;
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 6; ++c) {
        const Block b(static_cast<BlockOrientation::Orientation>(o), r, c, length);
        if (Fits(grid, b) && !ClosesExit(blocks, b)) options.push_back(b);
      }
  }
  if (options.empty()) return false;
  blocks.push_back(options[rng.Below(static_cast<int>(options.size()))]);
  return true;
}

// Index of a random obstacle or of a random car other than the player's, or -1 when there is none.
// The empty case has to return early because Below needs a positive range.
int RandomIndex(const Blocks& blocks, Rng& rng, bool obstacle) {
  std::vector<int> indices;
  for (int i = 1; i < static_cast<int>(blocks.size()); ++i)
    if ((blocks[i].Length == 1) == obstacle) indices.push_back(i);
  if (indices.empty()) return -1;
  return indices[rng.Below(static_cast<int>(indices.size()))];
}

// One roll from 0 to 99 picks the kind of change, so the gaps between the thresholds are
// percentages: 24 add a car, 14 remove one, 26 move one, 12 resize one, 8 add an obstacle, 5
// remove one, 6 move one and 5 shift the player's car. A false return leaves blocks untouched,
// which lets Climb simply try again on the same list.
bool Mutate(Blocks& blocks, Rng& rng, const WorkItemOptions& options) {
  const int cars = CarCount(blocks);
  const int obstacles = static_cast<int>(blocks.size()) - cars;
  const int roll = rng.Below(100);
  if (roll < 24) {  // add a car
    return cars < options.maxCars && PlaceRandom(blocks, rng, rng.Chance(0.6) ? 2 : 3);
  }
  if (roll < 38) {  // remove a car
    const int i = RandomIndex(blocks, rng, false);
    if (i < 0) return false;
    blocks.erase(blocks.begin() + i);
    return true;
  }
  if (roll < 64) {  // move a car elsewhere, keeping its length
    const int i = RandomIndex(blocks, rng, false);
    if (i < 0) return false;
    const int length = blocks[i].Length;
    // Works on a copy so that a failed placement loses nothing. The car is taken out first, which
    // frees its old cells; its old spot is therefore among the options, and the orientation may
    // change.
    Blocks moved = blocks;
    moved.erase(moved.begin() + i);
    if (!PlaceRandom(moved, rng, length)) return false;
    blocks = std::move(moved);
    return true;
  }
  if (roll < 76) {  // lengthen or shorten a car at one end
    const int i = RandomIndex(blocks, rng, false);
    if (i < 0) return false;
    Block b = blocks[i];
    const bool atStart = rng.Chance(0.5);
    // A reference into b: changing place slides the car's first cell along its own axis, whichever
    // that is.
    int& place = b.IsHorizontal() ? b.Column : b.Row;
    if (b.Length == 3) {
      b.Length = 2;
      // Dropping the first cell means starting one further on: columns 1 to 3 become 2 to 3, while
      // dropping the last gives 1 to 2. The result covers only cells the car already had, so no
      // test for room is needed.
      if (atStart) ++place;
      blocks[i] = b;
      return true;
    }
    Blocks rest = blocks;
    rest.erase(rest.begin() + i);
    b.Length = 3;
    if (atStart) --place;
    // A car on columns 2 to 3 grows to 1 to 3 or to 2 to 4. The sign of place must be tested
    // first, since Fits would index the grid with it. The exit test matters because growing at the
    // start can bring a new first cell into play.
    if (place < 0 || !Fits(Occupancy(rest), b) || ClosesExit(rest, b)) return false;
    blocks[i] = b;
    return true;
  }
  if (roll < 84) {  // a fixed obstacle
    return obstacles < options.maxObstacles && PlaceRandom(blocks, rng, 1);
  }
  if (roll < 89) {
    const int i = RandomIndex(blocks, rng, true);
    if (i < 0) return false;
    blocks.erase(blocks.begin() + i);
    return true;
  }
  if (roll < 95) {
    const int i = RandomIndex(blocks, rng, true);
    if (i < 0) return false;
    // The same copy, remove and place order as for cars, so an obstacle with nowhere to go is
    // kept.
    Blocks moved = blocks;
    moved.erase(moved.begin() + i);
    if (!PlaceRandom(moved, rng, 1)) return false;
    blocks = std::move(moved);
    return true;
  }
  // the player's car to another free place in its row
  Blocks rest(blocks.begin() + 1, blocks.end());
  // The player's car is left out of the grid so that its own cells count as free and it can shift
  // by a single column. It covers c and c + 1, which is why c stops at 4.
  const Grid grid = Occupancy(rest);
  std::vector<int> columns;
  for (int c = 0; c <= 4; ++c)
    if (c != blocks[0].Column && !grid[blocks[0].Row][c] && !grid[blocks[0].Row][c + 1])
      columns.push_back(c);
  if (columns.empty()) return false;
  Block player = blocks[0];
  player.Column = columns[rng.Below(static_cast<int>(columns.size()))];
  // Moving left can leave a horizontal block on the right that used to be behind. With the
  // player's car at column 4 and a car on columns 2 to 3, a move to column 0 would shut the exit,
  // so it is refused.
  for (const Block& b : rest)
    if (ClosesExit({player}, b)) return false;
  blocks[0] = player;
  return true;
}

// The count in cars includes the player's car, so 1 means that car alone. It starts at column 3 at
// most, which leaves at least column 5 ahead of it. Tries are capped at four per wanted car
// because a crowded board may have no room, so the result can hold fewer cars or obstacles than
// asked for.
Blocks RandomBoard(Rng& rng, int cars, int obstacles) {
  Blocks blocks{Block(BlockOrientation::Horizontal, 2, rng.Between(0, 3), 2)};
  for (int tries = 0; CarCount(blocks) < cars && tries < 4 * cars; ++tries)
    PlaceRandom(blocks, rng, rng.Chance(0.65) ? 2 : 3);
  for (int i = 0; i < obstacles; ++i) PlaceRandom(blocks, rng, 1);
  return blocks;
}

// One climb's view of a cluster: its report and a few of its states to mutate from.
struct Position {
  int farthest = -1;
  Blocks board;              // the farthest state
  std::vector<Blocks> more;  // other unsolved states of the cluster
};

// Runs the evaluations of one work item. Every climb shares the same generator, result and
// analyser, so random draws continue from one climb to the next and the work counter covers the
// whole item. The elite, options, generator and result are held by reference and must outlive the
// climber.
class Climber {
 public:
  Climber(std::uint64_t item, const std::vector<PoolEntry>& elite, const WorkItemOptions& options,
          Rng& rng, WorkItemResult& result, const std::atomic<bool>* stop)
      : item_(item), elite_(elite), options_(options), rng_(rng), result_(result), stop_(stop) {}

  // Asked between evaluations, not inside one, so the last cluster can carry the work past the
  // budget.
  bool OutOfBudget() const {
    return analyser_.WorkDone() >= options_.workBudget || (stop_ && stop_->load());
  }

  // Analyses a board and records its cluster; nullopt when unsolvable, too large or refused.
  std::optional<Position> Evaluate(const Blocks& blocks) {
    ClusterReport report;
    try {
      report = analyser_.Analyse(Board(blocks), options_.stateLimit);
    } catch (const std::invalid_argument&) {
      return std::nullopt;  // a mutation made a board the searches refuse
    }
    // Refused boards have already returned and are not counted; unsolvable and truncated ones are.
    ++result_.evaluations;
    if (!report.solvable || report.truncated || report.farthest < 1) return std::nullopt;
    // Recorded before the climb judges the board, so a cluster is offered to the item's pool even
    // when the climb then turns it down.
    result_.found.Add({report.farthest, report.key, item_, ToBoardNotation(report.farthestBoard)});
    Position position;
    position.farthest = report.farthest;
    position.board = *report.farthestBoard.Blocks;
    // A few other states to climb from, chosen by a salted hash of the state so that the
    // order in which the flood met them does not matter.
    const std::uint64_t salt = rng_.Next() | 1;
    std::vector<std::pair<std::uint64_t, std::size_t>> picks;
    for (std::size_t i = 0; i < analyser_.StateCount(); ++i) {
      if (analyser_.StateDistance(i) < 1) continue;
      // Multiplying by an odd constant maps different packed states to different hashes, so the
      // choice has no ties for the index to settle. The list is kept sorted and at most six long,
      // so its back is the largest hash kept and the one a smaller hash pushes out.
      const std::uint64_t h = (analyser_.PackedState(i) ^ salt) * 0x9E3779B97F4A7C15ull;
      if (picks.size() < 6 || h < picks.back().first) {
        if (picks.size() == 6) picks.pop_back();
        picks.emplace_back(h, i);
        std::sort(picks.begin(), picks.end());
      }
    }
    for (const auto& pick : picks)
      position.more.push_back(*analyser_.StateBoard(pick.second).Blocks);
    return position;
  }

  // Half of the starts come from the elite when there is one, the rest from random boards of 6 to
  // 13 cars. Obstacles are none with chance 0.6, one with 0.24 and two with 0.16.
  std::optional<Position> Start() {
    if (!elite_.empty() && rng_.Chance(0.5)) {
      // Biased towards the top of the elite.
      const double u = rng_.Unit();
      // Squaring u favours low indices: with 64 entries, u = 0.5 gives index 16, so half of the
      // draws fall in the first quarter. As u stays below 1, the index stays inside the list.
      const std::size_t i = static_cast<std::size_t>(u * u * static_cast<double>(elite_.size()));
      return Evaluate(*ParseBoardNotation(elite_[i].notation).Blocks);
    }
    const int obstacles = rng_.Chance(0.6) ? 0 : (rng_.Chance(0.6) ? 1 : 2);
    return Evaluate(RandomBoard(rng_, rng_.Between(6, 13), obstacles));
  }

  // One climb from one start. It ends after stallLimit rounds without a new best, and RunWorkItem
  // then begins another while budget remains. A start that cannot be evaluated ends the climb at
  // once.
  void Climb() {
    std::optional<Position> current = Start();
    if (!current) return;
    int best = current->farthest;
    int stall = 0;
    while (stall < options_.stallLimit && !OutOfBudget()) {
      Blocks next = current->more.empty() || rng_.Chance(0.75)
                        ? current->board
                        : current->more[rng_.Below(static_cast<int>(current->more.size()))];
      bool changed = false;
      const int steps = rng_.Chance(0.8) ? 1 : 2;
      // Each step gets up to eight tries because a roll often picks a change the board does not
      // allow, such as removing an obstacle when there is none.
      for (int s = 0; s < steps; ++s)
        for (int tries = 0; tries < 8; ++tries)
          if (Mutate(next, rng_, options_)) {
            changed = true;
            break;
          }
      if (!changed) {
        ++stall;
        continue;
      }
      std::optional<Position> candidate = Evaluate(next);
      if (!candidate) {
        ++stall;
        continue;
      }
      const int gain = candidate->farthest - current->farthest;
      // Equal boards are accepted so the climb can drift across a plateau, and a loss of one or
      // two slides passes with chance 0.04. From 20 slides, a candidate of 18 may be taken but one
      // of 17 is not. The best stays at 20 either way, so sideways and downward moves still count
      // towards the stall.
      if (gain >= 0 || (gain >= -2 && rng_.Chance(0.04))) current = std::move(candidate);
      if (current->farthest > best) {
        best = current->farthest;
        stall = 0;
      } else {
        ++stall;
      }
    }
  }

  // Small boards for the first levels: a few cars, no climbing.
  void Sparse() {
    while (!OutOfBudget()) {
      const int cars = rng_.Between(1, 7);
      Evaluate(RandomBoard(rng_, cars, rng_.Chance(0.85) ? 0 : 1));
    }
  }

  std::uint64_t Work() const { return analyser_.WorkDone(); }

 private:
  std::uint64_t item_;
  const std::vector<PoolEntry>& elite_;
  const WorkItemOptions& options_;
  Rng& rng_;
  WorkItemResult& result_;
  const std::atomic<bool>* stop_;
  ClusterAnalyser analyser_;
};

}  // namespace

// Removes one block at a time, starting after the player's car, and asks whether the rest can be
// solved in at least one slide fewer. For an entry of 20 slides the limit is 19; kNotWithin means
// the removed block made nothing harder, and the loop stops there. The work done is added to the
// caller's counter in either case.
bool IsMinimal(const PoolEntry& entry, std::size_t stateLimit, std::uint64_t* work) {
  const Blocks blocks = *ParseBoardNotation(entry.notation).Blocks;
  ClusterAnalyser analyser;
  bool minimal = true;
  for (std::size_t i = 1; i < blocks.size() && minimal; ++i) {
    Blocks fewer = blocks;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
    // Only whether it is solvable in fewer slides matters, so the search stops there.
    const int distance = analyser.Distance(Board(std::move(fewer)), entry.slides - 1, stateLimit);
    if (distance == ClusterAnalyser::kNotWithin) minimal = false;
  }
  if (work) *work += analyser.WorkDone();
  return minimal;
}

WorkItemResult RunWorkItem(std::uint64_t seed, std::uint64_t item,
                           const std::vector<PoolEntry>& elite, const WorkItemOptions& options,
                           const PoolLimits& limits, const std::atomic<bool>* stop) {
  WorkItemResult result{Pool(seed, limits)};
  // The item number is the stream, so each item draws its own sequence under one seed.
  Rng rng(seed, item);
  Climber climber(item, elite, options, rng, result, stop);
  // Items 5, 21, 37 and so on, one in sixteen, sample small boards instead of climbing.
  if (item % 16 == 5) {
    climber.Sparse();
  } else {
    while (!climber.OutOfBudget()) climber.Climb();
  }
  result.work = climber.Work();
  // A stop makes the result depend on timing, so it is marked incomplete even if the work was
  // nearly done.
  result.complete = !(stop && stop->load());
  return result;
}

// With 32 items per generation, items 0 to 63 get bound 0 and so no elite, items 64 to 95 use the
// items below 32, and items 96 to 127 those below 64. itemsPerGeneration must not be zero;
// RunSearch raises it to at least 1.
std::uint64_t EliteBound(std::uint64_t item, std::uint64_t itemsPerGeneration) {
  const std::uint64_t generation = item / itemsPerGeneration;
  return generation < 2 ? 0 : (generation - 1) * itemsPerGeneration;
}

SearchProgress RunSearch(Pool& pool, const SearchOptions& options) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(Clock::now() - started).count();
  };
  const int threads = std::max(1, options.threads);
  const std::uint64_t perGeneration = std::max<std::uint64_t>(1, options.itemsPerGeneration);

  // Guards the pool, inFlight, cursor, progress, work and workersLeft while workers run. Workers
  // let go of it only to wait, to run an item and to test minimality.
  std::mutex mutex;
  std::condition_variable changed;
  std::set<std::uint64_t> inFlight;
  // The one flag that running items watch. The main loop below turns the caller's stop and the
  // time limit into it.
  std::atomic<bool> halt{false};
  std::uint64_t cursor = 0;
  SearchProgress progress;
  std::uint64_t work = 0;
  int workersLeft = threads;

  const auto stopping = [&] {
    return halt.load() || (options.stop && options.stop->load()) ||
           (options.minutes > 0 && elapsed() > options.minutes * 60);
  };

  auto worker = [&] {
    std::unique_lock lock(mutex);
    while (!stopping()) {
      while (pool.IsDone(cursor) || inFlight.count(cursor)) ++cursor;
      // The cursor is not moved past the claimed item; the next worker skips it because it is in
      // flight. Items are claimed lowest first, so whatever lies below the bound is done or in
      // some worker's hands, and the wait below can end.
      const std::uint64_t item = cursor;
      if (options.itemLimit != 0 && item >= options.itemLimit) break;
      inFlight.insert(item);
      const std::uint64_t bound = EliteBound(item, perGeneration);
      changed.wait(lock, [&] { return stopping() || pool.AllDoneBelow(bound); });
      if (stopping()) {
        inFlight.erase(item);
        break;
      }
      const std::vector<PoolEntry> elite = pool.Elite(bound, options.eliteSize);
      const PoolLimits limits = pool.Limits();
      const std::uint64_t seed = pool.Seed();
      ++progress.running;
      lock.unlock();
      WorkItemResult result = RunWorkItem(seed, item, elite, options.item, limits, &halt);

      // Only entries the pool could still keep are worth the test of minimality.
      std::vector<PoolEntry> candidates;
      if (result.complete) {
        lock.lock();
        for (const PoolEntry& e : result.found.Entries())
          if (pool.WouldKeep(e)) candidates.push_back(e);
        // The pool is shared, so it is asked about known keys while the lock is held. The slow
        // minimality test then runs without the lock, and only for keys the pool does not have
        // yet.
        std::vector<bool> known(candidates.size());
        for (std::size_t i = 0; i < candidates.size(); ++i)
          known[i] = pool.Contains(candidates[i].key);
        lock.unlock();
        std::vector<PoolEntry> minimal;
        for (std::size_t i = 0; i < candidates.size() && !halt; ++i)
          if (known[i] || IsMinimal(candidates[i], options.item.minimalStateLimit, &result.work))
            minimal.push_back(candidates[i]);
        // A halt cuts the test short, and a partial list must not be merged as if the item were
        // finished.
        if (halt) result.complete = false;
        candidates = std::move(minimal);
      }

      lock.lock();
      --progress.running;
      inFlight.erase(item);
      work += result.work;
      if (result.complete) {
        // Entries and the done mark go in under one lock, and the periodic save takes the same
        // lock. A saved pool therefore cannot show an item as done without its entries, which a
        // resumed run would never search again.
        for (const PoolEntry& e : candidates) pool.Add(e);
        pool.MarkDone(item);
        ++progress.itemsThisRun;
      } else {
        cursor = std::min(cursor, item);
      }
      // Wakes workers waiting for their generation bound, which this item may have completed.
      changed.notify_all();
    }
    --workersLeft;
    changed.notify_all();
  };

  std::vector<std::thread> pool_threads;
  for (int t = 0; t < threads; ++t) pool_threads.emplace_back(worker);

  const auto report = [&] {
    progress.itemsDone = pool.DoneCount();
    progress.poolSize = pool.Size();
    progress.best = pool.BestSlides();
    progress.seconds = elapsed();
    progress.statesPerSecond =
        progress.seconds > 0 ? static_cast<double>(work) / progress.seconds : 0;
  };
  double lastSave = 0;
  double lastProgress = 0;
  {
    std::unique_lock lock(mutex);
    while (workersLeft > 0) {
      // The timeout makes the loop look at the clock and the caller's stop flag about five times a
      // second, even when no worker has anything to report.
      changed.wait_for(lock, std::chrono::milliseconds(200));
      if (stopping()) {
        halt = true;
        changed.notify_all();
      }
      const double now = elapsed();
      if (options.progress && now - lastProgress >= options.progressEverySeconds) {
        lastProgress = now;
        report();
        // Called with the lock held, so workers that need the pool wait until the callback
        // returns.
        options.progress(progress);
      }
      if (!options.poolPath.empty() && now - lastSave >= options.saveEverySeconds) {
        lastSave = now;
        pool.Save(options.poolPath);
      }
    }
  }
  for (std::thread& t : pool_threads) t.join();
  report();
  if (!options.poolPath.empty()) pool.Save(options.poolPath);
  if (options.progress) options.progress(progress);
  return progress;
}

}  // namespace torva::levelgen
