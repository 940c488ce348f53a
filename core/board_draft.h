// A board being built by hand: pieces added, moved and taken off one at a time, with what keeps
// it from being a level while it is not one. The player's car is always there, in the exit row.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/block.h"
#include "core/board.h"

namespace torva {

// Why a draft is not a level yet.
struct DraftFault {
  enum class Kind { NoPlayerCar, OffGrid, Overlap };
  Kind kind = Kind::NoPlayerCar;
  std::size_t first = 0;   // the piece off the grid, or the earlier of two that overlap
  std::size_t second = 0;  // the later of two that overlap

  bool operator==(const DraftFault&) const = default;
};

class BoardDraft {
 public:
  static constexpr std::size_t kPlayer = 0;

  // The player's car alone, at the left of the exit row.
  BoardDraft();
  // The pieces of a board, block 0 taken as the player's car; the board need not be legal.
  explicit BoardDraft(const Board& board);

  // Block 0 the player's car, then the others in the order they were added.
  const std::vector<Block>& Pieces() const { return pieces_; }

  // Adds a car (length 2 or 3) or a wall (length 1, lying) and gives its index; it may overlap or
  // leave the grid, which Fault names. std::invalid_argument for another length.
  std::size_t Add(const Block& piece);
  // Puts the piece's top-left cell at (row, column). The player's car keeps to the exit row:
  // std::invalid_argument for another row. std::out_of_range for an index past the pieces.
  void Move(std::size_t index, int row, int column);
  // Takes a piece off; the ones after it move down one index. The player's car stays:
  // std::invalid_argument. std::out_of_range for an index past the pieces.
  void Remove(std::size_t index);

  // The piece that covers the cell, the latest added when two do; none on an empty cell.
  std::optional<std::size_t> PieceAt(int row, int column) const;

  // The first fault in the order: no player's car, a piece off the grid, two pieces sharing a
  // cell. None when the draft is a level.
  std::optional<DraftFault> Fault() const;
  // The board of a draft without fault; std::logic_error while it has one.
  Board ToBoard() const;

 private:
  std::vector<Block> pieces_;
};

}  // namespace torva
