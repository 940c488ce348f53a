// Choosing the level set from the pool: the source levels of the catalogue (sorted later by
// slides) and the daily levels, all different puzzles, with difficulty that rises.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/board.h"
#include "tools/levels/pool.h"

namespace torva::levelgen {

struct Level {
  Board board;
  int perfectMoves = 0;
  std::string key;  // ClusterKey of its cluster
};

struct LevelSet {
  std::vector<Level> source;  // source order: ascending slides, so sorting keeps it
  std::vector<Level> daily;   // in day order
};

// The shape of the set. The defaults are the game's catalogue: seven difficulties, eight
// spare source levels past the last (the sort puts the hardest there) and a year of days.
struct SelectionPlan {
  std::vector<int> difficultyCounts{10, 280, 280, 280, 280, 280, 290};
  int spare = 8;
  int practiceMaxSlides = 4;
  int middleMinSlides = 5;  // the difficulties between the first and the last
  int lastMinSlides = 30;   // every level of the last difficulty
  int topGoal = 50;         // what the last catalogue levels should reach (a goal, not a rule)
  int dailyCount = 366;
  int dailyMinSlides = 12;
  int dailyMaxSlides = 35;
  int dailyMinStep = 3;   // neighbouring days differ by this many slides at least
  int dailyMinLook = 10;  // ... and in this many cells at least
};

// The pool cannot give a set that meets the rules; the message names the shortfall.
class SelectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A pure function of the entries and the seed (entry order does not matter). Raises
// SelectionError when the entries cannot meet the plan, std::invalid_argument for an entry
// whose notation does not parse.
LevelSet SelectLevels(const std::vector<PoolEntry>& entries, std::uint64_t seed,
                      const SelectionPlan& plan = {});

// The rules, checked on the data as given (slide counts and keys are trusted): one line per
// fault, none when the set is sound.
std::vector<std::string> CheckLevelSet(const LevelSet& set, const SelectionPlan& plan = {});

// Recomputes every level from its board alone, on up to threads threads: it is a level the
// game can play, PerfectMoves is the fewest-slides count, its key is its cluster's, and no two
// levels share a cluster. One line per fault.
std::vector<std::string> VerifyLevelSet(const LevelSet& set, int threads = 1);

// Cells whose content differs (empty, obstacle, the player's car, a horizontal or a vertical
// car): how unlike two boards look.
int LookDistance(const Board& a, const Board& b);

// Medians of the sorted catalogue's difficulties, in order.
std::vector<double> DifficultyMedians(const LevelSet& set, const SelectionPlan& plan = {});

}  // namespace torva::levelgen
