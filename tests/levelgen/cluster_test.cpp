// Cluster analysis on boards small enough to reason about, checked against the
// fewest-slides search.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "core/board_notation.h"
#include "core/puzzle.h"
#include "tools/levels/cluster.h"

namespace torva::levelgen {
namespace {

Board B(const char* notation) {
  return ParseBoardNotation(notation);
}

TEST(ClusterAnalysis, SmallBoardsWithKnownAnswers) {
  struct Case {
    const char* board;
    bool solvable;
    int farthest;
    int startDistance;
    std::size_t states;
  };
  const Case cases[] = {
      // The player's car alone: six places, five of them one slide from the exit.
      {"H 2 0 2", true, 1, 1, 6},
      // A car across the row: move it away, then drive out. It has five places in its column.
      {"H 2 0 2, V 1 3 2", true, 2, 2, 0},
      // The same car already out of the way.
      {"H 2 0 2, V 3 3 2", true, 2, 1, 0},
      // A car of the player's row ahead of it, or an obstacle there, closes the exit.
      {"H 2 0 2, H 2 3 2", false, -1, -1, 0},
      {"H 2 0 2, H 2 4 1", false, -1, -1, 3},
  };
  ClusterAnalyser analyser;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    const ClusterReport report = analyser.Analyse(B(c.board));
    EXPECT_EQ(report.solvable, c.solvable);
    EXPECT_FALSE(report.truncated);
    EXPECT_EQ(report.farthest, c.farthest);
    EXPECT_EQ(report.startDistance, c.startDistance);
    if (c.states != 0) {
      EXPECT_EQ(report.states, c.states);
    }
  }
}

TEST(ClusterAnalysis, FarthestStateIsTheLeastPackedOneAtTheFarthestDistance) {
  ClusterAnalyser analyser;
  const ClusterReport alone = analyser.Analyse(B("H 2 3 2"));
  EXPECT_EQ(alone.farthestStates, 5);  // columns 0 to 4
  EXPECT_EQ(ToBoardNotation(alone.farthestBoard), "H 2 0 2");
  EXPECT_EQ(alone.key, "............AA......................");
}

TEST(ClusterAnalysis, EveryStateDistanceMatchesTheFewestSlidesSearch) {
  ClusterAnalyser analyser;
  const ClusterReport report =
      analyser.Analyse(B("H 2 0 2, V 1 3 2, H 0 3 3, V 3 5 3, H 5 0 3, V 3 2 2"));
  ASSERT_TRUE(report.solvable);
  ASSERT_EQ(analyser.StateCount(), report.states);
  int farthest = 0;
  for (std::size_t i = 0; i < analyser.StateCount(); ++i) {
    const BoardSolution solution = Puzzle::FindSolutionBFSNew(analyser.StateBoard(i));
    ASSERT_TRUE(solution.Moves.has_value());
    ASSERT_EQ(solution.MoveCount, analyser.StateDistance(i))
        << ToBoardNotation(analyser.StateBoard(i));
    farthest = std::max(farthest, solution.MoveCount);
  }
  EXPECT_EQ(report.farthest, farthest);
  EXPECT_EQ(Puzzle::FindSolutionBFSNew(report.farthestBoard).MoveCount, report.farthest);
}

TEST(ClusterAnalysis, HardBoardIsItsOwnFarthestState) {
  // Found by the search; the fewest-slides search agrees on 49.
  const Board hard =
      B("H 2 2 2, H 0 0 3, H 1 1 2, H 3 0 2, H 4 3 2, H 5 2 2, H 5 4 2, V 1 0 2, V 4 1 2, V 3 2 2, "
        "V 0 3 2, V 0 4 3, V 0 5 3");
  ClusterAnalyser analyser;
  const ClusterReport report = analyser.Analyse(hard);
  EXPECT_EQ(report.farthest, 49);
  EXPECT_EQ(report.startDistance, 49);
  EXPECT_EQ(ToBoardNotation(report.farthestBoard), ToBoardNotation(CanonicalBoard(hard)));
  EXPECT_EQ(Puzzle::FindSolutionBFSNew(hard).MoveCount, 49);
}

TEST(ClusterKey, SameForEveryBoardOfOneClusterAndOnlyForThem) {
  ClusterAnalyser analyser;
  const std::string key = analyser.Analyse(B("H 2 0 2, V 1 3 2, H 0 0 2, H 0 2 2")).key;
  const char* sameCluster[] = {
      "H 2 0 2, V 1 3 2, H 0 0 2, H 0 2 2",  // the same board again
      "H 2 0 2, H 0 2 2, V 1 3 2, H 0 0 2",  // blocks listed in another order
      "H 2 0 2, H 0 0 2, H 0 2 2, V 3 3 2",  // one slide away
      "H 2 4 2, H 0 1 2, H 0 4 2, V 4 3 2",  // several slides away
  };
  for (const char* board : sameCluster) EXPECT_EQ(analyser.Analyse(B(board)).key, key) << board;
  const char* otherClusters[] = {
      "H 2 0 2, V 1 3 3, H 0 0 2, H 0 2 2",  // a longer car
      "H 2 0 2, V 1 3 2, H 0 0 2, H 0 2 3",  // a longer car in the shared lane
      "H 2 0 2, V 1 3 2, H 0 0 2, H 0 2 2, H 5 5 1",
  };
  for (const char* board : otherClusters) EXPECT_NE(analyser.Analyse(B(board)).key, key) << board;
}

TEST(ClusterAnalysis, PieceSetListsEachSolvableClusterOnce) {
  // The obstacle splits the car's column: above it the car can close the row, below it never.
  ClusterAnalyser analyser;
  const std::vector<ClusterReport> clusters =
      analyser.AnalysePieceSet(B("H 2 0 2, V 0 4 2, H 3 4 1"));
  ASSERT_EQ(clusters.size(), 2u);
  std::multiset<int> farthest;
  for (const ClusterReport& c : clusters) {
    EXPECT_TRUE(c.solvable);
    farthest.insert(c.farthest);
    EXPECT_EQ(analyser.Analyse(c.farthestBoard).key, c.key);
  }
  EXPECT_EQ(farthest, (std::multiset<int>{1, 2}));
  EXPECT_NE(clusters[0].key, clusters[1].key);

  // Player behind an obstacle: only the states past it can be solved, and only they appear.
  const std::vector<ClusterReport> walled = analyser.AnalysePieceSet(B("H 2 0 2, H 2 2 1"));
  ASSERT_EQ(walled.size(), 1u);
  EXPECT_EQ(walled[0].states, 3u);
}

TEST(ClusterAnalysis, DistanceStopsAtItsBounds) {
  struct Case {
    const char* board;
    int maxSlides;
    std::size_t limit;
    int expected;
  };
  const Case cases[] = {
      {"H 2 0 2, V 1 3 2", 5, 0, 2},
      {"H 2 0 2, V 1 3 2", 2, 0, 2},
      {"H 2 0 2, V 1 3 2", 1, 0, ClusterAnalyser::kNotWithin},
      {"H 2 0 2", 0, 0, ClusterAnalyser::kNotWithin},  // one slide away, none allowed
      {"H 2 5 2", 3, 0, 0},                            // already on the exit
      {"H 2 0 2, H 2 3 2", 50, 0, ClusterAnalyser::kNotWithin},
      {"H 2 0 2, V 1 3 2, H 0 0 2, H 4 0 2", 50, 3, ClusterAnalyser::kGaveUp},
  };
  ClusterAnalyser analyser;
  for (const Case& c : cases)
    EXPECT_EQ(analyser.Distance(B(c.board), c.maxSlides, c.limit), c.expected) << c.board;
}

TEST(ClusterAnalysis, LimitAndBadBoards) {
  ClusterAnalyser analyser;
  const ClusterReport capped = analyser.Analyse(B("H 2 0 2"), 3);
  EXPECT_TRUE(capped.truncated);
  EXPECT_FALSE(capped.solvable);
  EXPECT_THROW(analyser.Analyse(B("H 2 0 2, V 1 1 2")), std::invalid_argument);  // overlap
  EXPECT_THROW(analyser.Analyse(Board()), std::invalid_argument);
  EXPECT_THROW(analyser.StateBoard(1000), std::out_of_range);
  EXPECT_THROW(analyser.PackedState(1000), std::out_of_range);

  // The key's own check names the block, as the board checks do.
  try {
    ClusterKey(Board({Block(BlockOrientation::Horizontal, 2, 0, 2),
                      Block(BlockOrientation::Vertical, 5, 1, 2)}));
    ADD_FAILURE() << "a block past the bottom edge was drawn";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "block 1 lies off the grid");
  }
}

}  // namespace
}  // namespace torva::levelgen
