// The search for puzzles: numbered work items, each a run of hill climbs over piece sets
// scored by the farthest state of the cluster, run on every core into a resumable pool.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/levels/pool.h"

namespace torva::levelgen {

struct WorkItemOptions {
  std::uint64_t workBudget = 200'000'000;   // packed states explored per item
  std::size_t stateLimit = 600'000;         // larger clusters are skipped
  std::size_t minimalStateLimit = 100'000;  // IsMinimal takes larger ones for easier
  int maxCars = 16;                         // the player's car included
  int maxObstacles = 4;
  int stallLimit = 250;  // evaluations without a new best before a restart
};

struct WorkItemResult {
  Pool found;  // the clusters seen, minimal or not, under the pool's caps
  std::uint64_t work = 0;
  std::uint64_t evaluations = 0;
  bool complete = false;  // false when stopped early; such a result is thrown away
};

// One numbered item of the search. Its random stream comes from (seed, item) alone and it
// reads nothing but elite, so its result does not depend on threads or timing.
WorkItemResult RunWorkItem(std::uint64_t seed, std::uint64_t item,
                           const std::vector<PoolEntry>& elite, const WorkItemOptions& options,
                           const PoolLimits& limits, const std::atomic<bool>* stop = nullptr);

struct SearchProgress {
  std::uint64_t itemsThisRun = 0;
  std::uint64_t itemsDone = 0;  // in the pool, this run and earlier ones
  int running = 0;
  std::size_t poolSize = 0;
  int best = 0;
  double statesPerSecond = 0;
  double seconds = 0;
};

struct SearchOptions {
  int threads = 1;
  double minutes = 0;           // 0: until stopped
  std::uint64_t itemLimit = 0;  // 0: no limit; else only items below it
  std::uint64_t itemsPerGeneration = 32;
  std::size_t eliteSize = 64;
  std::string poolPath;  // empty: never saved
  double saveEverySeconds = 300;
  double progressEverySeconds = 10;
  WorkItemOptions item;
  const std::atomic<bool>* stop = nullptr;
  std::function<void(const SearchProgress&)> progress;
};

// True when every block but the player's car helps: taking any one away from the board
// leaves it easier, solvable in fewer slides than entry. A board with an idle block is a
// harder-looking copy of a simpler puzzle, so the pool keeps only minimal ones. A search
// that outgrows stateLimit counts as easier.
bool IsMinimal(const PoolEntry& entry, std::size_t stateLimit = 0, std::uint64_t* work = nullptr);

// Items below this bound feed the elite of item: the generation before last, so workers
// rarely wait for one another and the elite is known exactly.
std::uint64_t EliteBound(std::uint64_t item, std::uint64_t itemsPerGeneration);

// Runs the items the pool has not done, lowest first, until stop, the time limit or the item
// limit; merges finished items into pool and saves it now and then and at the end.
SearchProgress RunSearch(Pool& pool, const SearchOptions& options);

}  // namespace torva::levelgen
