// The slide rules of a board: free distances, setting a position, boards one slide away.
#include <algorithm>
#include <stdexcept>

#include "core/board.h"
#include "core/extensions.h"
#include "core/puzzle.h"

namespace torva {

// Generates the positions a block can slide to, in two ways. The coroutine path moves a copy of
// the block one cell at a time and tests it against the other blocks until one is in the way;
// CalculateMovement counts the same free positions. GetLegalMovesNewSystem instead paints the
// blocks into a cell map and reads only the cell each step newly enters. Both build new boards and
// leave the source board's blocks unchanged. This helper feeds the backward walk: start 2 with
// count 3 yields 2, 1, 0.
Sequence<int> Extensions::ReverseRange(int start, int count) {
  for (int i = 0; i < count; ++i) co_yield start - i;
}

namespace {

bool FitsAmong(const Block& candidate, const std::vector<Block>& others) {
  return std::none_of(others.begin(), others.end(),
                      [&](const Block& o) { return candidate.Intersects(o); });
}

// Only the coordinate along the block's own axis changes, and pos is an absolute column or row,
// not a distance.
Block MovedTo(Block b, std::int32_t pos) {
  if (b.IsHorizontal())
    b.Column = pos;
  else
    b.Row = pos;
  return b;
}

// The far end of a block's forward range; block 0 may go one column past the right edge.
std::int64_t ForwardLimit(const Block& b, std::size_t index) {
  // On a grid 6 wide, a block of length 2 may start at column 4 at most, but block 0 at column 5,
  // which puts its front on the exit.
  if (b.IsHorizontal())
    return std::int64_t{index == 0 ? Board::Width + 1 : Board::Width} - b.Length;
  return std::int64_t{Board::Height} - b.Length;
}

// Blocks from outside may hold any numbers; the slide rules need a block near the grid. A block
// off the grid is a bad board, so std::invalid_argument, as the board checks raise.
void CheckNearGrid(const Block& b, std::size_t index) {
  const std::int32_t pos = b.IsHorizontal() ? b.Column : b.Row;
  const std::int32_t across = b.IsHorizontal() ? b.Row : b.Column;
  const std::int32_t lanes = b.IsHorizontal() ? Board::Height : Board::Width;
  // These loose bounds keep the later arithmetic small enough for 32 bits. They still admit a
  // block that sticks out, such as length 3 at column 5; ForwardCount catches that by its negative
  // count.
  if (pos < 0 || pos > 7 || b.Length < 1 || b.Length > 6 || across < 0 || across >= lanes)
    throw std::invalid_argument("block " + std::to_string(index) + " lies off the grid");
}

std::int32_t ForwardCount(const Block& b, std::size_t index) {
  CheckNearGrid(b, index);
  // A length 2 block with index 1 at column 1 has limit 4, so 3 steps remain before the edge.
  const std::int32_t count = ForwardLimit(b, index) - (b.IsHorizontal() ? b.Column : b.Row);
  if (count < 0)
    throw std::invalid_argument("block " + std::to_string(index) +
                                " reaches past the edge of the grid");
  return count;
}

// Positions toward the smaller coordinate (nearest first), kept while the block fits.
std::vector<Block> FreeBackward(const Block& b, const std::vector<Block>& others) {
  std::vector<Block> result;
  const std::int32_t pos = b.IsHorizontal() ? b.Column : b.Row;
  if (pos <= 0) return result;  // nothing behind it (and no pos - 1 to overflow)
  if (pos > 7 || b.Length < 1 || b.Length > 6)
    throw std::invalid_argument("a block lies off the grid");
  for (int p : Extensions::ReverseRange(pos - 1, pos)) {
    Block c = MovedTo(b, p);
    // The first collision ends the walk, because a block cannot jump over another to free cells
    // behind it.
    if (!FitsAmong(c, others)) break;
    result.push_back(c);
  }
  return result;
}

std::vector<Block> FreeForward(const Block& b, std::size_t index,
                               const std::vector<Block>& others) {
  std::vector<Block> result;
  const std::int32_t pos = b.IsHorizontal() ? b.Column : b.Row;
  const std::int32_t count = ForwardCount(b, index);
  for (std::int32_t p = pos + 1; p <= pos + count; ++p) {
    Block c = MovedTo(b, p);
    if (!FitsAmong(c, others)) break;
    result.push_back(c);
  }
  return result;
}

// The board is taken by value so that the coroutine frame owns it; a reference could dangle once
// the caller's board is gone while iteration goes on.
Sequence<Board> LegalMoves(Board board) {
  const std::size_t n = board.BlockCount();
  for (std::size_t i = 0; i < n; ++i) {
    const Block b = board.BlockAt(i);
    // Blocks of length 1 are fixed walls here and yield no moves, though they still stand among
    // the others as obstacles.
    if (b.Length == 1) continue;
    const std::vector<Block> others = Extensions::ExceptElement(*board.Blocks, i);
    std::vector<Block> first;
    std::vector<Block> second;
    if (b.IsHorizontal()) {
      if (std::int64_t{b.Column} + b.Length != Board::Width) first = FreeForward(b, i, others);
      if (b.Column != 0) second = FreeBackward(b, others);
    } else {
      if (b.Row != 0) first = FreeBackward(b, others);
      if (std::int64_t{b.Row} + b.Length != Board::Height) second = FreeForward(b, i, others);
    }
    // Farthest destination of each direction first.
    std::reverse(first.begin(), first.end());
    std::reverse(second.begin(), second.end());
    // For a length 2 block with index 1 at column 2 of an otherwise empty row, the order becomes
    // 4, 3, 0, 1: right before left. Vertical blocks give up before down.
    first.insert(first.end(), second.begin(), second.end());
    for (const Block& c : first) co_yield Board(Extensions::ReplaceElement(*board.Blocks, i, c));
  }
}

Sequence<std::shared_ptr<BoardMove>> LegalMovesReady(Board board, std::shared_ptr<BoardMove> move) {
  for (const Board& next : LegalMoves(board)) {
    auto wrapped = std::make_shared<BoardMove>();
    wrapped->Board = next;
    // Every wrapper from one call points to the same predecessor, so following PreviousMove leads
    // back along the path.
    wrapped->PreviousMove = move;
    co_yield wrapped;
  }
}

}  // namespace

Board::Movement Board::CalculateMovement(std::size_t index) const {
  const Block b = BlockAt(index);
  const std::vector<Block> others = Extensions::ExceptElement(*Blocks, index);
  // Each list holds one entry per cell of travel, so its size is the free distance.
  const auto back = static_cast<std::int32_t>(FreeBackward(b, others).size());
  const auto forward = static_cast<std::int32_t>(FreeForward(b, index, others).size());
  if (b.IsHorizontal()) return Movement(back, forward, 0, 0);
  return Movement(0, 0, back, forward);
}

// The new position is written as given, without a test for collisions or edges; callers choose a
// free one.
Block Board::AddNewValue(std::size_t index, std::int32_t val) {
  const Block moved = MovedTo(BlockAt(index), val);
  ReplaceBlock(index, moved);
  return moved;
}

void Board::ReplaceBlock(std::size_t index, const Block& block) {
  BlockAt(index);  // bounds check before the write
  // Always a new array: copies of this board, on any thread, may hold the old one.
  Blocks =
      std::make_shared<const std::vector<Block>>(Extensions::ReplaceElement(*Blocks, index, block));
}

Sequence<Board> Board::GetLegalMoves() const {
  // Called here rather than inside the coroutine, so anything it throws goes straight to the
  // caller.
  Array();
  return LegalMoves(*this);
}

Sequence<std::shared_ptr<BoardMove>> Board::GetLegalMovesReady(
    std::shared_ptr<BoardMove> move) const {
  Array();
  return LegalMovesReady(*this, std::move(move));
}

std::vector<Board> Board::GetLegalMovesNewSystem(
    const std::unordered_set<Board>& knownBoards) const {
  const std::vector<Block>& blocks = Array();
  // The map outlives the call, so marks left from an earlier one must be cleared first.
  for (auto& row : map) row.fill(0);
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& b = blocks[k];
    if (b.Length < 1) throw std::invalid_argument("block " + std::to_string(k) + " covers no cell");
    for (std::int32_t i = 0; i < b.Length; ++i) {
      const std::int64_t row = b.IsHorizontal() ? b.Row : std::int64_t{b.Row} + i;
      const std::int64_t col = b.IsHorizontal() ? std::int64_t{b.Column} + i : b.Column;
      if (row < 0 || row >= Height || col < 0 || col >= Width)
        throw std::invalid_argument("block " + std::to_string(k) + " lies off the grid");
      // All blocks are painted and bounds-checked before any slide is tried, so the lookups below
      // can use their rows and columns as indexes.
      map[row][col] = static_cast<std::int32_t>(k + 1);
    }
  }

  std::vector<Board> result;
  auto offer = [&](std::size_t k, std::int32_t pos) {
    // Clone and AddNewValue in one array copy: the identifier as Clone gives it.
    Board copy(Extensions::ReplaceElement(blocks, k, MovedTo(blocks[k], pos)));
    // The counter advances before the lookup, so boards that turn out to be known use up
    // identifiers too.
    copy.ID = ++Puzzle::ID_ST;
    if (!knownBoards.contains(copy)) result.push_back(copy);
  };
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block b = blocks[k];
    if (b.IsHorizontal()) {
      const std::int32_t lastCell = k == 0 ? 6 : 5;
      for (std::int32_t d = 0; d <= 4; ++d) {
        const std::int32_t cell = b.Column + b.Length + d;
        // Cell 6 is the exit and has no map column, hence the test for 5 before the lookup. Block
        // 0 with length 2 at column 3 enters cell 5, then cell 6, giving columns 4 and 5; cell 7
        // ends the loop.
        if (cell > lastCell || (cell <= 5 && map[b.Row][cell] != 0)) break;
        offer(k, b.Column + 1 + d);
      }
      for (std::int32_t d = 0; d <= 4; ++d) {
        // Moving backward, the newly entered cell is also the block's new position, so it is
        // offered directly.
        const std::int32_t cell = b.Column - 1 - d;
        if (cell < 0 || map[b.Row][cell] != 0) break;
        offer(k, cell);
      }
    } else {
      for (std::int32_t d = 0; d <= 4; ++d) {
        const std::int32_t cell = b.Row - 1 - d;
        if (cell < 0 || map[cell][b.Column] != 0) break;
        offer(k, cell);
      }
      for (std::int32_t d = 0; d <= 4; ++d) {
        // Moving down, the entered cell lies past the far end: length 2 at row 1 enters row 3 and
        // gets position 2.
        const std::int32_t cell = b.Row + b.Length + d;
        if (cell > 5 || map[cell][b.Column] != 0) break;
        offer(k, b.Row + 1 + d);
      }
    }
  }
  return result;
}

}  // namespace torva
