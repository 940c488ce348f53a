// The editor's board model.
#include "core/board_draft.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/board_check.h"

namespace torva {
namespace {

// Keeps an editable list of pieces in which index 0 stands for the player's car, and lets the
// others be placed in illegal positions for a while. Edits change the list without looking for
// collisions or grid edges; Fault works these out afresh from the current pieces each time.
// ToBoard relies on Fault and refuses to build a board while it reports anything. Removing a piece
// shifts later indexes, so callers must not keep old ones.
bool Covers(const Block& b, int row, int column) {
  if (b.IsHorizontal())
    return b.Row == row && b.Column <= column && column < std::int64_t{b.Column} + b.Length;
  return b.Column == column && b.Row <= row && row < std::int64_t{b.Row} + b.Length;
}

bool OnGrid(const Block& b) {
  // Wide arithmetic: a position may be anywhere in the int range.
  const std::int64_t endRow = b.IsHorizontal() ? b.Row : std::int64_t{b.Row} + b.Length - 1;
  const std::int64_t endColumn =
      b.IsHorizontal() ? std::int64_t{b.Column} + b.Length - 1 : b.Column;
  return b.Row >= 0 && b.Column >= 0 && endRow < Board::Height && endColumn < Board::Width;
}

bool IsPlayerCar(const Block& b) {
  return b.IsHorizontal() && b.Length == 2 && b.Row == kExitRow;
}

}  // namespace

BoardDraft::BoardDraft() : pieces_{Block(BlockOrientation::Horizontal, kExitRow, 0, 2)} {}

BoardDraft::BoardDraft(const Board& board) {
  if (board.Blocks) pieces_ = *board.Blocks;
}

std::size_t BoardDraft::Add(const Block& piece) {
  if (piece.Length < 1 || piece.Length > 3)
    throw std::invalid_argument("a piece has length 1 to 3, not " + std::to_string(piece.Length));
  Block added = piece;
  // A single cell covers the same square either way, so one orientation is kept for all added
  // walls.
  if (added.Length == 1) added.Orientation = BlockOrientation::Horizontal;
  pieces_.push_back(added);
  return pieces_.size() - 1;
}

void BoardDraft::Move(std::size_t index, int row, int column) {
  // The checked access comes first, so a bad index raises out_of_range before the row rule is
  // tested.
  Block& piece = pieces_.at(index);
  if (index == kPlayer && row != kExitRow)
    throw std::invalid_argument("the player's car keeps to row " + std::to_string(kExitRow));
  piece.Row = row;
  piece.Column = column;
}

void BoardDraft::Remove(std::size_t index) {
  if (index >= pieces_.size()) throw std::out_of_range("no piece " + std::to_string(index));
  if (index == kPlayer) throw std::invalid_argument("the player's car cannot be taken off");
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::optional<std::size_t> BoardDraft::PieceAt(int row, int column) const {
  // Counting down finds the topmost piece first; testing before the decrement ends the unsigned
  // loop at 0 and copes with an empty list.
  for (std::size_t k = pieces_.size(); k-- > 0;)
    if (Covers(pieces_[k], row, column)) return k;
  return std::nullopt;
}

std::optional<DraftFault> BoardDraft::Fault() const {
  if (pieces_.empty() || !IsPlayerCar(pieces_[kPlayer]))
    return DraftFault{DraftFault::Kind::NoPlayerCar, kPlayer, kPlayer};
  for (std::size_t k = 0; k < pieces_.size(); ++k)
    if (!OnGrid(pieces_[k])) return DraftFault{DraftFault::Kind::OffGrid, k, k};
  // Pairs are ordered by their later piece, so an overlap of 1 and 2 is reported before one of 0
  // and 3.
  for (std::size_t k = 1; k < pieces_.size(); ++k)
    for (std::size_t j = 0; j < k; ++j)
      if (pieces_[j].Intersects(pieces_[k])) return DraftFault{DraftFault::Kind::Overlap, j, k};
  return std::nullopt;
}

Board BoardDraft::ToBoard() const {
  if (Fault()) throw std::logic_error("the draft is not a level yet");
  return Board(pieces_);
}

}  // namespace torva
