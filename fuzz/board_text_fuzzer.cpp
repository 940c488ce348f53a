// Boards as torva-solve reads them: a parsed board passes the level checks or is refused, and
// both solvers agree on every board that passes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/board.h"
#include "core/board_check.h"
#include "core/board_notation.h"
#include "core/puzzle.h"
#include "core/solver.h"
#include "fuzz/fuzz_check.h"

using namespace torva;

namespace {

// The grid names cars by where they first appear and gives a one-cell obstacle no
// orientation, so its board is the same as another when block 0 and the set of blocks agree.
bool SameCells(const Board& a, const Board& b) {
  auto canonical = [](const Board& board) {
    std::vector<Block> blocks = *board.Blocks;
    for (Block& block : blocks)
      if (block.Length == 1) block.Orientation = BlockOrientation::Horizontal;
    if (blocks.empty()) return blocks;
    std::sort(blocks.begin() + 1, blocks.end(), [](const Block& x, const Block& y) {
      return std::tie(x.Row, x.Column, x.Length, x.Orientation) <
             std::tie(y.Row, y.Column, y.Length, y.Orientation);
    });
    return blocks;
  };
  return a.BlockCount() == b.BlockCount() && canonical(a) == canonical(b);
}

}  // namespace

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
    fuzz::Require(SameCells(ParseBoardGrid(grid), board), "the grid reads as another board");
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
