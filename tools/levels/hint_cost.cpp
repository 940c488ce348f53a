// Measuring and filtering by the hint solver's work.
#include "tools/levels/hint_cost.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "core/board_notation.h"

namespace torva::levelgen {

// The solution itself is dropped; the count belongs to the latest Solve, so it is read before the
// solver gets another board.
std::size_t HintStates(Solver& solver, const Board& board) {
  (void)solver.Solve(board);
  return solver.ExpandedCount();
}

std::vector<PoolEntry> KeepQuickHints(const std::vector<PoolEntry>& entries, std::size_t budget,
                                      int threads) {
  // char rather than bool: vector<bool> packs its flags into shared words, so threads writing
  // neighbouring entries would race.
  std::vector<char> keep(entries.size(), 0);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    Solver solver;
    // The atomic counter hands each index to exactly one thread.
    for (std::size_t i = next++; i < entries.size(); i = next++) {
      try {
        keep[i] = HintStates(solver, ParseBoardNotation(entries[i].notation)) <= budget;
      } catch (const std::exception&) {
        keep[i] = 1;  // not ours to judge: the selection names a bad entry
      }
    }
  };
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread does a share of the work too.
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  std::vector<PoolEntry> kept;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (keep[i]) kept.push_back(entries[i]);
  return kept;
}

}  // namespace torva::levelgen
