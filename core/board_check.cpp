// Validation of boards that come from outside the program.
#include "core/board_check.h"

#include <array>
#include <cstdint>

namespace torva {

// Checks a board by laying its blocks one after another onto an occupancy grid and stops at the
// first fault, which it returns as text. Each block passes its length, orientation and bounds
// checks before its cells are indexed, so a wild coordinate never reaches the array.
// FindLevelFault runs this geometric pass first and then adds the rules for block 0.
std::optional<std::string> FindPlacementFault(const Board& board, ExitRule exit) {
  if (!board.Blocks) return "the board has no blocks";
  const std::vector<Block>& blocks = *board.Blocks;
  std::array<std::array<int, 7>, 6> owner{};  // block index + 1 per cell; column 6 is the exit
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& b = blocks[k];
    const std::string name = "block " + std::to_string(k);
    if (b.Length < 1 || b.Length > 3)
      return name + " has length " + std::to_string(b.Length) + " (1 to 3 allowed)";
    if (b.Orientation != BlockOrientation::Horizontal &&
        b.Orientation != BlockOrientation::Vertical)
      return name + " has an unknown orientation";
    const bool mayExit = k == 0 && exit == ExitRule::Allowed && b.IsHorizontal();
    // Wide arithmetic: coordinates from outside may be anywhere in the int range.
    const std::int64_t row = b.Row;
    const std::int64_t col = b.Column;
    // Column 6 opens only when the block ends exactly there: block 0 with length 2 must be at
    // column 5, covering 5 and 6.
    const std::int64_t lastColumn = mayExit && col == 7 - b.Length ? 6 : 5;
    const std::int64_t endRow = b.IsHorizontal() ? row : row + b.Length - 1;
    const std::int64_t endCol = b.IsHorizontal() ? col + b.Length - 1 : col;
    if (row < 0 || col < 0 || endRow > 5 || endCol > lastColumn) return name + " lies off the grid";
    for (int i = 0; i < b.Length; ++i) {
      int& cell = b.IsHorizontal() ? owner[b.Row][b.Column + i] : owner[b.Row + i][b.Column];
      if (cell != 0)
        return "blocks " + std::to_string(cell - 1) + " and " + std::to_string(k) + " overlap";
      // Storing k + 1 leaves 0 to mean an empty cell; the overlap message subtracts the 1 again.
      cell = static_cast<int>(k + 1);
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindLevelFault(const Board& board) {
  if (!board.Blocks || board.Blocks->empty()) return "no player's car";
  const Block& player = board.Blocks->front();
  // With the exit forbidden, a length 2 car at column 5 ends in column 6 and is reported as off
  // the grid.
  if (auto fault = FindPlacementFault(board, ExitRule::Forbidden)) return fault;
  if (!player.IsHorizontal() || player.Row != kExitRow)
    return "the player's car (block 0) is not horizontal in row " + std::to_string(kExitRow);
  if (player.Length != 2) return "the player's car (block 0) must have length 2";
  return std::nullopt;
}

}  // namespace torva
