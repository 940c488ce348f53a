// The fewest-slides searches' queue and bound, and the built-in puzzle sets.
#include <gtest/gtest.h>

#include "core/puzzle.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;

// Copies the boards out of the sequence so that tests can index them, take their number and hold
// two walks side by side.
std::vector<Board> Walk(Sequence<Board> seq) {
  std::vector<Board> boards;
  for (const Board& b : seq) boards.push_back(b);
  return boards;
}

TEST(PriorityQueue, HighestFirstThenFirstInFirstOut) {
  // With priorities 1, 5, 1, 5 the boards must leave as b, d, a, c: both fives first, and within
  // each priority the one enqueued earlier.
  Puzzle::PriorityQueue queue;
  const Board a = B("H 2 0 2"), b = B("H 2 1 2"), c = B("H 2 2 2"), d = B("H 2 3 2");
  queue.Enqueue(a, 1);
  queue.Enqueue(b, 5);
  queue.Enqueue(c, 1);
  queue.Enqueue(d, 5);
  std::vector<std::int32_t> counts;
  std::vector<Board> order;
  while (queue.Count() > 0) {
    // Read before the dequeue, so the counts start at the full 4 and end at 1.
    counts.push_back(queue.Count());
    order.push_back(queue.Dequeue());
  }
  EXPECT_EQ(counts, (std::vector<std::int32_t>{4, 3, 2, 1}));
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0].Blocks, b.Blocks);
  EXPECT_EQ(order[1].Blocks, d.Blocks);
  EXPECT_EQ(order[2].Blocks, a.Blocks);
  EXPECT_EQ(order[3].Blocks, c.Blocks);

  // A priority emptied and used again works as before; an empty queue is a clear error.
  queue.Enqueue(a, 5);
  // Negative priorities are valid and simply rank below the others.
  queue.Enqueue(b, -2);
  EXPECT_EQ(queue.Dequeue().Blocks, a.Blocks);
  EXPECT_EQ(queue.Dequeue().Blocks, b.Blocks);
  EXPECT_THROW(queue.Dequeue(), std::out_of_range);
  // The failed dequeue must leave the count at 0, not below it.
  EXPECT_EQ(queue.Count(), 0);
  // A negative result puts the first argument earlier, so the larger value comes first.
  EXPECT_LT(Puzzle::DescendingComparer<int>::Compare(5, 1), 0);
  EXPECT_GT(Puzzle::DescendingComparer<int>::Compare(1, 5), 0);
  EXPECT_EQ(Puzzle::DescendingComparer<int>::Compare(3, 3), 0);
}

TEST(Puzzle, PriorityCountsBlockersOfTheExitLane) {
  EXPECT_EQ(Puzzle::GetPriority(B("H 2 5 2")), 0);
  EXPECT_EQ(Puzzle::GetPriority(B("H 2 4 2")), 1);
  // One slide out plus two blockers: the cars in columns 2 and 4 cover row 2, while the one in
  // column 5 starts at row 3 and the lying one is in row 0.
  EXPECT_EQ(Puzzle::GetPriority(B("H 2 0 2, V 0 2 3, V 2 4 2, V 3 5 2, H 0 0 2")), 3);
  EXPECT_EQ(Puzzle::GetPriority(B("H 2 0 2, V 0 1 3")), 1);  // behind the car: no blocker
}

struct SearchCase {
  const char* board;
  int slides;  // -1: no solution
};

TEST(Puzzle, EverySearchFindsTheFewestSlides) {
  // In the last case the row 4 car slides right to column 3, the column 2 car drops to rows 3 to
  // 5, and the player's car leaves: 3 slides.
  const SearchCase cases[] = {
      {"H 2 0 2", 1},
      {"H 2 5 2", 0},  // already on the exit
      {"H 2 4 2", 1},  // touching the edge: one slide out
      {"H 2 1 2, V 2 3 2", 2},
      {"H 2 0 2, H 2 3 1", -1},                   // an obstacle in the lane
      {"H 2 0 2, V 0 2 3, V 3 2 3", -1},          // a wall of cars
      {"H 2 0 2, V 0 2 3, H 3 0 2, H 4 2 3", 3},  // the blocker needs room made below
  };
  for (const auto& c : cases) {
    const Board board = B(c.board);
    for (auto search : {&Puzzle::FindSolutionBFSNew, &Puzzle::FindSolutionRecursive,
                        &Puzzle::FindSolutionRecursiveBoard}) {
      const BoardSolution s = search(board);
      if (c.slides < 0) {
        EXPECT_FALSE(s.Moves) << c.board;
        // A start already on the exit also counts 0 slides, so only the absence of Moves tells a
        // board without a solution.
        EXPECT_EQ(s.MoveCount, 0);
        continue;
      }
      ASSERT_TRUE(s.Moves) << c.board;
      EXPECT_EQ(s.MoveCount, c.slides) << c.board;
      // Moves holds the start and one board per slide, so even 0 slides give one board.
      EXPECT_EQ(s.Moves->size(), static_cast<std::size_t>(c.slides + 1));
      EXPECT_TRUE(s.Moves->front() == board);
      EXPECT_EQ(s.Moves->back().BlockAt(0).Column, 5);
    }
    EXPECT_EQ(ToBoardNotation(board), c.board) << "the start board must not change";
  }
}

TEST(Puzzle, SearchesRefuseBoardsOffTheGrid) {
  // In order: past the exit column, off the bottom edge, two cars sharing cell (2, 1), and a first
  // piece that is not the player's car.
  for (const char* board : {"H 2 6 2", "H 2 0 2, V 5 0 2", "H 2 0 2, V 1 1 2", "V 0 0 2"}) {
    EXPECT_THROW(Puzzle::FindSolutionBFSNew(B(board)), std::invalid_argument) << board;
    EXPECT_THROW(Puzzle::FindSolutionRecursiveBoard(B(board)), std::invalid_argument) << board;
  }
}

TEST(PuzzleSets, SizesShapesAndKnownTwins) {
  const std::vector<Board> easy = Walk(Puzzle::EasyPuzzles());
  ASSERT_EQ(easy.size(), 14u);
  EXPECT_EQ(Walk(Puzzle::MediumPuzzles()).size(), 3u);
  EXPECT_EQ(Walk(Puzzle::HardPuzzles()).size(), 3u);
  for (auto set : {&Puzzle::EasyPuzzles, &Puzzle::MediumPuzzles, &Puzzle::HardPuzzles}) {
    for (const Board& b : Walk(set())) {
      EXPECT_EQ(b.ID, 0);
      // The column is taken from the board itself, so it alone may vary between puzzles.
      EXPECT_EQ(b.BlockAt(0), Block(BlockOrientation::Horizontal, 2, b.BlockAt(0).Column, 2));
    }
  }
  EXPECT_TRUE(easy[2] == easy[5]);
  EXPECT_TRUE(easy[6] == easy[10]);
  EXPECT_FALSE(easy[3] == easy[9]);
  // Unequal boards can share a hash, so a matching hash never proves that two boards are the same.
  EXPECT_EQ(easy[3].GetHashCode(), easy[9].GetHashCode());
  EXPECT_EQ(easy[2].BlockCount(), 14u);
  EXPECT_EQ(Puzzle::BOARD.BlockCount(), 10u);
  EXPECT_EQ(Puzzle::BOARD.ID, 0);
}

TEST(PuzzleSets, EachWalkBuildsNewArrays) {
  std::vector<Board> first = Walk(Puzzle::HardPuzzles());
  first[0].AddNewValue(1, 3);
  const std::vector<Board> second = Walk(Puzzle::HardPuzzles());
  EXPECT_EQ(second[0].BlockAt(1).Row, 0);
  // Blocks compares by identity, not content: these two differ although the boards are equal.
  EXPECT_NE(first[1].Blocks, second[1].Blocks);
  EXPECT_TRUE(first[1] == second[1]);
}

}  // namespace
}  // namespace torva
