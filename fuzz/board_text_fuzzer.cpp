// Boards as torva-solve reads them: a parsed board passes the level checks or is refused, and
// both solvers agree on every board that passes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/board.h"
#include "core/board_check.h"
#include "core/board_notation.h"
#include "core/puzzle.h"
#include "core/solver.h"
#include "fuzz/fuzz_check.h"

using namespace torva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Board board;
  try {
    board = ParseBoard(fuzz::AsText(data, size));
  } catch (const std::invalid_argument&) {
    return 0;  // torva-solve names the fault and goes on with the next board
  }
  if (FindLevelFault(board)) return 0;  // refused the same way

  const std::string notation = ToBoardNotation(board);
  const std::string grid = ToBoardGrid(board);
  try {
    fuzz::Require(ParseBoardNotation(notation) == board, "the notation reads as another board");
    // The grid has no orientation for a one-cell obstacle, so it is compared as text.
    fuzz::Require(ToBoardGrid(ParseBoardGrid(grid)) == grid, "the grid reads as another board");
  } catch (const std::invalid_argument& e) {
    fuzz::Fail(std::string("a written board is refused: ") + e.what());
  }

  const Board before = board.Clone();
  Solver solver;
  const BoardSolution hint = solver.Solve(board);
  const BoardSolution fewest = Puzzle::FindSolutionBFSNew(board);
  fuzz::Require(board == before, "a solver changed the board it was given");
  fuzz::Require(hint.Moves.has_value() == fewest.Moves.has_value(),
                "one solver finds a solution and the other none");
  if (!fewest.Moves) return 0;
  // Both list the boards from the start, one slide apart, as torva-solve prints them.
  fuzz::Require(fewest.Moves->size() == static_cast<std::size_t>(fewest.MoveCount) + 1,
                "the fewest-slides path does not have one board per slide");
  fuzz::Require(fewest.Moves->size() <= hint.Moves->size(),
                "the hint takes fewer slides than the fewest-slides search");
  fuzz::Require(fewest.Moves->front() == board && hint.Moves->front() == board,
                "a solution starts from another board");
  return 0;
}
