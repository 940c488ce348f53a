// The hint solver: its grid model, node values, the search and the merged list of boards.
#include <gtest/gtest.h>

#include <limits>

#include "core/puzzle.h"
#include "core/solver.h"
#include "test_support.h"

namespace torva {
namespace {

using test::B;

std::vector<std::string> Notations(const BoardSolution& s) {
  std::vector<std::string> result;
  for (const Board& b : s.Moves.value()) result.push_back(ToBoardNotation(b));
  return result;
}

TEST(ParkingLot, NodeValuesFollowPositionsInListOrder) {
  ParkingLot lot;
  lot.cars.emplace_back(1, 2, Orientation::horizontal, GridPoint{0, 2});
  EXPECT_EQ(Node(nullptr, lot, 0, Direction::forward).GetNodeValue(), 127);
  lot.cars.emplace_back(2, 2, Orientation::vertical, GridPoint{2, 0});
  const Node node(nullptr, lot, 0, Direction::forward);
  EXPECT_EQ(node.GetNodeValue(), 2161);

  // The value after a step, without changing the node's lot.
  ParkingLot stepped = lot;
  stepped.cars[1].position.y = 1;
  EXPECT_EQ(node.GetNewNodeValue(2, Direction::forward),
            Node(nullptr, stepped, 0, Direction::forward).GetNodeValue());
  EXPECT_EQ(node.parkingLot.cars[1].position, (GridPoint{2, 0}));
  EXPECT_THROW((void)node.GetNewNodeValue(3, Direction::forward), std::out_of_range);
}

TEST(ParkingLot, StepsKeepTheAreaInStepWithTheCars) {
  Solver solver;
  solver.GenerateParkingLot("2 H 2 1\n3 V 0 4\n1 H 5 5\n");
  ParkingLot& lot = solver.parkingLot;
  EXPECT_EQ(lot.ToString(), "[1 2 horizontal (1:2)] [2 3 vertical (4:0)] [3 1 horizontal (5:5)]");
  EXPECT_TRUE(lot.CanCarMove(lot.cars[0], Direction::backward));
  EXPECT_TRUE(lot.CanCarMove(lot.cars[0], Direction::forward));
  lot.MoveCar(lot.cars[0], Direction::forward);  // now touching car 2
  EXPECT_FALSE(lot.CanCarMove(lot.cars[0], Direction::forward));
  EXPECT_FALSE(lot.CanCarMove(lot.cars[1], Direction::backward));  // top edge
  EXPECT_FALSE(lot.CanCarMove(lot.cars[2], Direction::backward));  // obstacles never move
  lot.MoveCar(lot.cars[1], Direction::forward);
  EXPECT_EQ(lot.area[4][0], 0);
  EXPECT_EQ(lot.area[4][3], 2);
  EXPECT_EQ(lot.area[2][2], 1);
  EXPECT_EQ(lot.area[3][2], 1);

  // Rebuilt from the area alone: a single cell reads as vertical.
  ParkingLot rebuilt;
  rebuilt.area = lot.area;
  rebuilt.CreateCarsBasedOnArea();
  ParkingLot::CarList expected = lot.cars;
  expected[2].orientation = Orientation::vertical;
  EXPECT_EQ(rebuilt.cars, expected);

  test::LogCapture log;
  ParkingLot small;
  small.cars.emplace_back(1, 2, Orientation::vertical, GridPoint{0, 4});
  small.PlaceCars();
  small.PrintArea();
  const std::string empty = "0 0 0 0 0 0  | ";
  EXPECT_EQ(log.lines.at(0), "0 0 0 0 1 1  | " + empty + empty + empty + empty + empty);
}

TEST(ParkingLot, StepsOffTheAreaAreErrors) {
  ParkingLot lot;
  lot.cars.emplace_back(1, 2, Orientation::horizontal, GridPoint{4, 2});
  lot.PlaceCars();
  EXPECT_THROW(lot.MoveCar(lot.cars[0], Direction::forward), std::invalid_argument);
  lot.cars.emplace_back(2, 2, Orientation::horizontal, GridPoint{5, 0});
  EXPECT_THROW(lot.PlaceCars(), std::invalid_argument);
}

TEST(Solver, ReadInputStopsAtZeroAndRejectsBadLines) {
  test::LogCapture log;
  Solver solver;
  solver.ReadInput("3\n2 H 2 0\n\n0\n3 V 0 0\n");
  ASSERT_EQ(solver.parkingLot.cars.size(), 1u);
  EXPECT_EQ(solver.parkingLot.cars[0], CarNode(1, 2, Orientation::horizontal, GridPoint{0, 2}));
  EXPECT_EQ(solver.numOfVehicles, 0);
  EXPECT_EQ(log.lines, std::vector<std::string>{"end of file"});

  Solver other;
  other.ReadInput("2 Q 1 3");
  EXPECT_EQ(other.parkingLot.cars.at(0).orientation, Orientation::vertical);
  EXPECT_THROW(other.ReadInput("2 H 4 0\n2 H 2"), std::invalid_argument);
  EXPECT_EQ(other.parkingLot.cars.size(), 2u);  // the good line before the bad one stays
  EXPECT_THROW(other.ReadInput("2 H two 0"), std::invalid_argument);
}

struct HintCase {
  const char* board;
  std::vector<std::string> moves;
};

TEST(Solver, MergesStepsIntoSlides) {
  const HintCase cases[] = {
      {"H 2 0 2", {"H 2 0 2", "H 2 5 2"}},
      {"H 2 1 2, V 2 3 2", {"H 2 1 2, V 2 3 2", "H 2 1 2, V 3 3 2", "H 2 5 2, V 3 3 2"}},
      // Already touching the edge: only the slide out, whatever else could move.
      {"H 2 4 2", {"H 2 4 2", "H 2 5 2"}},
      {"H 2 4 2, V 3 0 2", {"H 2 4 2, V 3 0 2", "H 2 5 2, V 3 0 2"}},
      // Obstacles are carried along and never moved.
      {"H 2 0 2, V 1 2 2, H 0 2 1",
       {"H 2 0 2, V 1 2 2, H 0 2 1", "H 2 0 2, V 3 2 2, H 0 2 1", "H 2 5 2, V 3 2 2, H 0 2 1"}},
  };
  for (const auto& c : cases) {
    Solver solver;
    const BoardSolution solution = solver.Solve(B(c.board));
    ASSERT_TRUE(solution.Moves) << c.board;
    EXPECT_EQ(Notations(solution), c.moves) << c.board;
    EXPECT_EQ(solution.MoveCount, 0);
  }
}

struct ColumnCase {
  const char* board;
  int slides;      // of the fewest-slides searches
  int hintSlides;  // the hint takes the fewest one-cell steps, not slides
};

// The player's car on every column, with the lane free or blocked and other cars free to move
// (a step of another car from a start that touches the edge must not count as solved).
TEST(Solver, HintsFromEveryColumnEndWithTheCarLeaving) {
  const ColumnCase cases[] = {
      {"H 2 0 2, V 3 0 2", 1, 1},
      {"H 2 1 2, V 3 0 2", 1, 1},
      {"H 2 2 2, V 3 0 2", 1, 1},
      {"H 2 3 2, V 3 0 2", 1, 1},
      {"H 2 4 2, V 3 0 2", 1, 1},
      {"H 2 4 2, V 3 0 2, H 0 0 3, V 3 5 3", 1, 1},
      {"H 2 0 2, V 1 3 2", 2, 3},
      {"H 2 1 2, V 2 5 2, V 3 0 2", 2, 3},
      {"H 2 2 2, V 1 4 2, V 0 5 3, H 5 0 2", 3, 4},
      {"H 2 3 2, V 1 5 2, H 0 4 2, H 4 4 2", 3, 3},
  };
  for (const auto& c : cases) {
    const Board board = B(c.board);
    Solver solver;
    const BoardSolution hint = solver.Solve(board);
    test::ExpectReplays(hint, board, std::string(c.board) + " (hint)");
    ASSERT_TRUE(hint.Moves) << c.board;
    EXPECT_EQ(static_cast<int>(hint.Moves->size()) - 1, c.hintSlides) << c.board;
    EXPECT_TRUE(solver.solutionPath.front().IsParkingLotSolved()) << c.board;
    for (auto search : {&Puzzle::FindSolutionBFSNew, &Puzzle::FindSolutionRecursiveBoard}) {
      const BoardSolution fewest = search(board);
      test::ExpectReplays(fewest, board, std::string(c.board) + " (fewest)");
      EXPECT_EQ(fewest.MoveCount, c.slides) << c.board;
    }
  }
}

// The player's car already touching the edge: the start alone is the found path.
TEST(Solver, SolvedStartIsThePathOfOneState) {
  Solver solver;
  const std::int32_t before = Puzzle::ID_ST;
  const BoardSolution solution = solver.Solve(B("H 2 4 2, V 3 0 2"));
  ASSERT_TRUE(solution.Moves);
  EXPECT_EQ(Puzzle::ID_ST.load(), before + 2);  // boardInitial and the board on the exit
  ASSERT_EQ(solver.solutionPath.size(), 1u);
  EXPECT_EQ(solver.solutionPath.front().parent, nullptr);
  EXPECT_EQ(solver.ExpandedCount(), 0u);
}

TEST(Solver, NoSolutionLogsAndGivesNoMoves) {
  test::LogCapture log;
  Solver solver;
  for (const char* board : {"H 2 0 2, H 2 3 1", "H 2 0 2, V 0 2 3, V 3 2 3"}) {
    log.lines.clear();
    const BoardSolution solution = solver.Solve(B(board));
    EXPECT_FALSE(solution.Moves) << board;
    EXPECT_EQ(log.lines, std::vector<std::string>{"No solution."}) << board;
    EXPECT_TRUE(solver.solutionPath.empty());
  }
}

TEST(Solver, TakesFreshIdsAndSharesTheFirstBoard) {
  Solver solver;
  const Board board = B("H 2 1 2, V 2 3 2");
  const std::int32_t before = Puzzle::ID_ST;
  const BoardSolution solution = solver.Solve(board, [](const BoardSolution&) {});
  ASSERT_TRUE(solution.Moves);
  const std::vector<Board>& moves = *solution.Moves;
  EXPECT_EQ(Puzzle::ID_ST.load(), before + static_cast<std::int32_t>(moves.size()));
  for (std::size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(moves[i].ID, before + 1 + i);
  EXPECT_EQ(moves[0].Blocks, solver.boardInitial.Blocks);
  EXPECT_NE(moves[0].Blocks, board.Blocks);
  EXPECT_EQ(ToBoardNotation(board), "H 2 1 2, V 2 3 2");

  // The found path outlives the search: solved state first, each linked to the one before.
  ASSERT_EQ(solver.solutionPath.size(), 5u);  // the start and four one-cell steps
  EXPECT_TRUE(solver.solutionPath.front().IsParkingLotSolved());
  EXPECT_EQ(solver.solutionPath.back().parent, nullptr);
  EXPECT_EQ(solver.solutionPath.front().parent, &solver.solutionPath[1]);
}

// Positions and lengths from outside may be anything: a car off the grid is refused as a bad
// board, never said to move, and its values wrap instead of overflowing.
TEST(ParkingLot, ExtremeNumbersAreErrorsNotOverflow) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  for (const GridPoint p : {GridPoint{kMax, 2}, GridPoint{0, kMax}, GridPoint{kMin, kMin}}) {
    const std::string where = std::to_string(p.x) + ", " + std::to_string(p.y);
    ParkingLot lot;
    lot.cars.emplace_back(1, 2, Orientation::horizontal, p);
    lot.cars.emplace_back(2, kMax, Orientation::vertical, p);
    EXPECT_THROW(lot.PlaceCars(), std::invalid_argument) << where;
    for (const Direction d : {Direction::forward, Direction::backward}) {
      for (CarNode& c : lot.cars) {
        const auto can = [&]() -> std::string {
          try {
            return lot.CanCarMove(c, d) ? "moves" : "stays";
          } catch (const std::invalid_argument&) {
            return "refused";
          }
        };
        EXPECT_NE(can(), "moves") << where;
        EXPECT_THROW(lot.MoveCar(c, d), std::invalid_argument) << where;
        EXPECT_EQ(c.position, p) << where;  // the cells are checked before the car moves
      }
    }
    const Node node(nullptr, lot, 0, Direction::forward);
    EXPECT_FALSE(node.IsParkingLotSolved()) << where;
    ParkingLot stepped = lot;
    stepped.cars[1].position.y = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.y) + 1u);
    EXPECT_EQ(node.GetNewNodeValue(2, Direction::forward),
              Node(nullptr, stepped, 0, Direction::forward).GetNodeValue())
        << where;
  }
  ParkingLot lot;
  lot.area[5][5] = 1;
  EXPECT_EQ(lot.GetCarLenghtBasedOnArea(kMax, 5, 1), 1);
  EXPECT_EQ(lot.GetCarOrientationBasedOnArea(kMax, 0, 1), Orientation::vertical);
}

TEST(Solver, RefusesBoardsItCannotModel) {
  Solver solver;
  for (const char* board : {"H 2 5 2", "H 2 0 2, V 5 0 2", "H 2 0 2, V 1 1 2", "H 2 0 2, H 3 -1 2"})
    EXPECT_THROW(solver.Solve(B(board)), std::invalid_argument) << board;
  EXPECT_THROW(solver.Solve(Board{}), std::invalid_argument);
}

}  // namespace
}  // namespace torva
