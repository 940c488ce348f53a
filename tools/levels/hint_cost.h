// What a level's hint costs: the hint solver runs inside one frame, so every level of the set
// must keep its search small. Counted in states expanded, which is the same on every machine.
#pragma once

#include <cstddef>
#include <vector>

#include "core/board.h"
#include "core/solver.h"
#include "tools/levels/pool.h"

namespace torva::levelgen {

// At about 3 million states a second, 20,000 states are some 7 ms: room to spare in a 16 ms
// frame on a slower machine.
constexpr std::size_t kHintStateBudget = 20000;

// States the hint solver expands on board, from a fresh start of its search.
std::size_t HintStates(Solver& solver, const Board& board);

// The entries whose hint stays within budget, in their order, checked on up to threads threads.
std::vector<PoolEntry> KeepQuickHints(const std::vector<PoolEntry>& entries, std::size_t budget,
                                      int threads);

}  // namespace torva::levelgen
