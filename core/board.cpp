// Board identity, copies and text forms.
#include "core/board.h"

#include <stdexcept>

#include "core/core_log.h"
#include "core/puzzle.h"

namespace torva {

// Builds boards around a shared constant block array and gives them equality, hashing, cloning and
// text. The other methods reach the blocks through Array, which throws for a default-constructed
// board instead of following a null pointer. Equality and hash leave out ID, so a clone equals its
// source.
Board::Board(std::vector<Block> blocks)
    : Blocks(std::make_shared<const std::vector<Block>>(std::move(blocks))) {}

const std::vector<Block>& Board::Array() const {
  if (!Blocks) throw std::invalid_argument("board has no block array");
  return *Blocks;
}

const Block& Board::BlockAt(std::size_t index) const {
  const std::vector<Block>& blocks = Array();
  // The index is unsigned, so a negative value converted to it becomes huge and is caught here
  // too.
  if (index >= blocks.size())
    throw std::out_of_range("block " + std::to_string(index) + " outside a board of " +
                            std::to_string(blocks.size()) + " blocks");
  return blocks[index];
}

std::size_t Board::BlockCount() const {
  return Array().size();
}

Board Board::Clone() const {
  Board copy(Array());
  copy.ID = ++Puzzle::ID_ST;  // atomic: unique across threads; wraps, never overflows
  return copy;
}

bool Board::Equals(const Board& other) const {
  const std::vector<Block>& a = Array();
  const std::vector<Block>& b = other.Array();
  // Order counts: the same blocks in another order are unequal, though their hashes match.
  return a == b;
}

std::int32_t Board::GetHashCode() const {
  std::int32_t hash = 0;
  for (const Block& b : Array())
    hash ^= b.Row ^ b.Column ^ b.Length ^ static_cast<std::int32_t>(b.Orientation);
  return hash;
}

namespace {

std::string JoinBlocks(const std::vector<Block>& blocks) {
  std::string text;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) text += ' ';
    text += blocks[i].ToString();
  }
  return text;
}

}  // namespace

std::string Board::ToString() const {
  return "---" + JoinBlocks(Array()) + "---";
}

void Board::PrintBoard() const {
  const std::vector<Block>& blocks = Array();
  // Logged before the grid check, so a board that then throws still leaves this line.
  CoreLog::Write(std::to_string(ID) + " -> " + JoinBlocks(blocks));

  // One spare row and column, so the player's car on the exit still fits.
  std::array<std::array<std::int32_t, 7>, 7> grid{};
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& b = blocks[k];
    for (std::int32_t i = 0; i < b.Length; ++i) {
      const std::int64_t row = b.IsHorizontal() ? b.Row : std::int64_t{b.Row} + i;
      const std::int64_t col = b.IsHorizontal() ? std::int64_t{b.Column} + i : b.Column;
      if (row < 0 || row > 6 || col < 0 || col > 6)
        throw std::invalid_argument("block " + std::to_string(k) +
                                    " lies outside the printable grid");
      // Numbered from 1, as 0 marks an empty cell; where blocks overlap, the later one shows.
      grid[row][col] = static_cast<std::int32_t>(k + 1);
    }
  }
  std::string text;
  // The spare row and column are not printed: a horizontal car of length 2 at column 5 shows one
  // cell.
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 6; ++col) text += std::to_string(grid[row][col]) + "\t";
    text += "\n";
  }
  CoreLog::Write(text);
}

}  // namespace torva
