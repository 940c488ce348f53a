// Validation of level folders as the game reads them: each file a playable level with its
// exact fewest-slides count, and no puzzle twice across all the folders checked together.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/slide_search.h"

namespace torva::levelgen {

// The ClusterKey of a board's cluster, as ClusterAnalyser::Analyse gives it, from one flood of
// the cluster and no distances: half the work, which is most of the check's time. Reuses its
// scratch space; one per thread.
class ClusterIdentity {
 public:
  // Refuses (std::invalid_argument) a board SlideSpace refuses.
  std::string Key(const Board& board);

 private:
  SlideSearch search_;
};

struct LevelCheckResult {
  std::size_t levels = 0;           // level files read
  std::vector<std::string> faults;  // one line each, "<folder>/<file>: <what is wrong>"
};

// Checks every text file (.xml, .txt) of each folder, on up to threads threads: it is a regular
// file (a link or a special file is that file's fault, never followed or opened), it reads as a
// level, its board is one the game can play, its PerfectMoves is the fewest-slides count, and
// its cluster (the same blocks, one board reachable from the other) appears nowhere else in
// the folders. A folder whose file names are all numbers must number them 0 to n - 1, as the
// catalogue is read by index. A missing or empty folder is a fault too.
LevelCheckResult CheckLevelFolders(const std::vector<std::filesystem::path>& folders,
                                   int threads = 1);

}  // namespace torva::levelgen
