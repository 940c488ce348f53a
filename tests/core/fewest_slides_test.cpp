// The fewest-slides search against the plain breadth-first one, the board search and exact
// distances over whole clusters, the lower bound against exact distances, and one search
// object reused across boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/board_check.h"
#include "core/fewest_slides.h"
#include "core/puzzle.h"
#include "core/slide_search.h"
#include "core/slide_space.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;
using test::ExpectReplays;

// The hardest board we have made, and two of its neighbours in difficulty.
constexpr const char* kHardest =
    "H 2 1 2, H 0 0 2, H 1 0 3, H 3 4 2, H 4 3 2, H 5 1 2, V 2 0 2, V 3 2 2, V 0 3 2, V 2 3 2, "
    "V 0 4 2, V 4 5 2, H 0 5 1, H 5 4 1";
constexpr const char* kHard55 =
    "H 2 0 2, H 0 2 2, H 1 0 3, H 3 3 2, H 4 1 2, H 5 1 2, V 4 0 2, V 2 2 2, V 1 3 2, V 4 3 2, "
    "V 0 4 2, V 2 5 2, H 0 5 1, H 5 5 1";

struct Case {
  const char* board;
  int slides;  // -1: no solution
};

const Case kCases[] = {
    {"H 2 5 2", 0},  // already on the exit
    {"H 2 4 2", 1},  // touching the edge: one slide out
    {"H 2 0 2", 1},
    {"H 2 1 2, V 2 3 2", 2},
    {"H 2 0 2, V 1 2 2, V 2 3 3, V 0 4 3, V 1 5 2", 5},  // four cars across the lane
    {"H 2 0 2, V 0 2 3, H 3 0 2, H 4 2 3", 3},           // the blocker needs room made below
    {"H 2 0 2, H 2 3 1", -1},                            // an obstacle in the lane
    {"H 2 0 2, H 2 3 2", -1},                    // a car along the lane, ahead of the player
    {"H 2 2 2, H 2 0 2", 1},                     // a car along the lane behind it is no wall
    {"H 2 0 2, V 0 2 3, V 3 2 3", -1},           // a wall of cars: the whole cluster searched
    {"H 2 0 2, V 0 5 3, V 3 5 3", -1},           // the same wall at the exit
    {"H 2 1 2, V 1 4 3, H 0 4 1, H 4 4 1", -1},  // a blocker held from both sides
    {kHard55, 55},
    {kHardest, 58},
};

TEST(FewestSlides, TableOfBoards) {
  FewestSlides shared;  // one object for all: each board must start from a clean search
  for (const Case& c : kCases) {
    const Board board = B(c.board);
    FewestSlides fresh;  // and one that has seen no board before
    const BoardSolution first = fresh.Solve(board);
    EXPECT_EQ(first.Moves.has_value(), c.slides >= 0) << c.board;
    EXPECT_EQ(first.MoveCount, std::max(c.slides, 0)) << c.board;
    const BoardSolution s = shared.Solve(board);
    if (c.slides < 0) {
      EXPECT_FALSE(s.Moves) << c.board;
      EXPECT_EQ(s.MoveCount, 0) << c.board;
      continue;
    }
    ExpectReplays(s, board, c.board);
    EXPECT_EQ(s.MoveCount, c.slides) << c.board;
    EXPECT_EQ(ToBoardNotation(board), c.board) << "the start board must not change";
  }
}

TEST(FewestSlides, RefusesBoardsLikeTheSlideSpace) {
  FewestSlides search;
  for (const char* board : {"H 2 6 2", "H 2 0 2, V 5 0 2", "H 2 0 2, V 1 1 2", "V 0 0 2"})
    EXPECT_THROW(search.Solve(B(board)), std::invalid_argument) << board;
  EXPECT_EQ(search.Solve(B("H 2 1 2, V 2 3 2")).MoveCount, 2) << "usable after a refusal";
}

// A board of random pieces; about one in three has fixed obstacles.
Board RandomBoard(std::mt19937& rng) {
  std::vector<Block> blocks{{BlockOrientation::Horizontal, 2, static_cast<int>(rng() % 4), 2}};
  const int attempts = 4 + static_cast<int>(rng() % 40);
  for (int i = 0; i < attempts; ++i) {
    const int length = rng() % 8 == 0 ? 1 : 2 + static_cast<int>(rng() % 2);
    const auto orientation = rng() % 2 ? BlockOrientation::Horizontal : BlockOrientation::Vertical;
    const int along = static_cast<int>(rng() % (7 - length));
    const int across = static_cast<int>(rng() % 6);
    blocks.push_back(orientation == BlockOrientation::Horizontal
                         ? Block(orientation, across, along, length)
                         : Block(orientation, along, across, length));
    if (FindLevelFault(Board(blocks))) blocks.pop_back();
  }
  return Board(std::move(blocks));
}

// The same counts as the breadth-first search and the independent board search, and every
// answer replays; one search object goes from board to board, big and small mixed.
TEST(FewestSlides, AgreesWithTheOtherSearchesOnRandomBoards) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  FewestSlides search;
  SlideSearch breadthFirst;
  int solvable = 0;
  for (int i = 0; i < 3000; ++i) {
    const Board board = i % 50 == 0 ? B(kHardest) : RandomBoard(rng);
    const std::string what = ToBoardNotation(board);
    const BoardSolution fewest = search.Solve(board);
    const BoardSolution reference = breadthFirst.Run(board);
    ASSERT_EQ(fewest.Moves.has_value(), reference.Moves.has_value()) << what;
    if (!fewest.Moves) continue;
    ++solvable;
    EXPECT_EQ(fewest.MoveCount, reference.MoveCount) << what;
    ExpectReplays(fewest, board, what);
    if (i % 10 == 0) {
      EXPECT_EQ(Puzzle::FindSolutionRecursiveBoard(board).MoveCount, fewest.MoveCount) << what;
    }
  }
  EXPECT_GT(solvable, 300) << "the random boards should be mostly solvable";
}

// From states all over a few whole clusters (all of the small ones), the count is the
// exact distance to the exit that a search back from every solved state gives; the slides the
// search leaves out must never make a way longer, wherever it starts.
TEST(FewestSlides, GivesTheExactDistanceFromEveryStateOfWholeClusters) {
  std::vector<Board> boards{B(kHardest), B(kHard55), B("H 2 0 2, V 0 2 3, H 3 0 2, H 4 2 3"),
                            B("H 2 0 2, V 1 2 2, V 2 3 3, V 0 4 3, V 1 5 2")};
  std::mt19937 rng(7);
  for (int i = 0; i < 30; ++i) boards.push_back(RandomBoard(rng));
  SlideSearch back;
  FewestSlides search;
  for (const Board& board : boards) {
    const SlideSpace space(board);
    std::vector<int> distance;
    back.Explore(space, space.SolvedStates(), [&](SlideSpace::State, int d) {
      distance.push_back(d);
      return SlideSearch::Visit::Continue;
    });
    const std::vector<SlideSpace::State>& states = back.States();
    const std::size_t step = std::max<std::size_t>(1, states.size() / 1500);
    for (std::size_t k = 0; k < states.size(); k += step) {
      const Board from = space.Decode(states[k]);
      const BoardSolution s = search.Solve(from);
      ASSERT_TRUE(s.Moves) << ToBoardNotation(from);
      ASSERT_EQ(s.MoveCount, distance[k]) << ToBoardNotation(from);
    }
  }
}

TEST(SlideSpaceBound, CountsTheCarsAheadAndOneMoreForACarHeldInTheLane) {
  const struct {
    const char* board;
    int bound;
  } cases[] = {
      {"H 2 5 2", 0},
      {"H 2 0 2", 1},
      {"H 2 3 2, V 1 1 2", 1},                    // behind the player
      {"H 2 0 2, V 1 3 2", 2},                    // free to leave upwards
      {"H 2 0 2, V 1 3 2, H 0 3 1, H 3 3 1", 3},  // held from above and below
      {"H 2 0 2, V 0 3 3, H 3 2 2", 3},           // must go down, where a car stands
      {"H 2 0 2, V 0 3 3, H 3 4 2", 2},           // that car is elsewhere
      {"H 2 0 2, V 0 2 3, V 3 2 3, V 1 4 2", 4},  // two ahead, one held: 1 + 2 + 1
      {"H 2 0 2, V 0 2 3, H 3 0 2, H 4 2 3, V 0 5 3, H 3 5 1", 4},  // both held: still + 1
  };
  for (const auto& c : cases) {
    const SlideSpace space(B(c.board));
    const SlideSpace::State s = space.Start();
    EXPECT_EQ(space.LowerBound(s, space.CellsOf(s)), c.bound) << c.board;
  }
}

// The bound never exceeds the exact slides left and changes by at most one a slide, in every
// state of a board's space that can reach the exit: what makes the first answer the fewest.
TEST(SlideSpaceBound, NeverAboveTheDistanceAndMovesByOneAtMost) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::vector<Board> boards{B(kHardest), B("H 2 0 2, V 0 2 3, H 3 0 2, H 4 2 3"),
                            B("H 2 2 2, H 2 0 2, V 0 5 3")};
  for (int i = 0; i < 200; ++i) boards.push_back(RandomBoard(rng));
  SlideSearch search;
  for (const Board& board : boards) {
    const SlideSpace space(board);
    const std::vector<SlideSpace::State> solved = space.SolvedStates();
    std::vector<int> distance;
    // Slides are reversible, so the search from every solved state gives each state's
    // distance to the exit.
    search.Explore(space, solved, [&](SlideSpace::State, int d) {
      distance.push_back(d);
      return SlideSearch::Visit::Continue;
    });
    const std::vector<SlideSpace::State>& states = search.States();
    for (std::size_t i = 0; i < states.size(); ++i) {
      const SlideSpace::State s = states[i];
      const SlideSpace::Cells cells = space.CellsOf(s);
      ASSERT_EQ(cells.rows, space.Occupancy(s));
      const int bound = space.LowerBound(s, cells);
      ASSERT_LE(bound, distance[i]) << ToBoardNotation(space.Decode(s));
      ASSERT_EQ(bound == 0, space.IsSolved(s));
      space.VisitSlidesWithCells(
          s, [&](const SlideSpace::State* children, int count, SlideSpace::Cells from) {
            ASSERT_EQ(from, cells);
            for (int k = 0; k < count; ++k) {
              const SlideSpace::Cells after = space.AfterSlide(s, cells, children[k]);
              ASSERT_EQ(after, space.CellsOf(children[k]));
              ASSERT_LE(std::abs(space.LowerBound(children[k], after) - bound), 1)
                  << ToBoardNotation(space.Decode(s)) << " to "
                  << ToBoardNotation(space.Decode(children[k]));
            }
          });
    }
  }
}

}  // namespace
}  // namespace torva
