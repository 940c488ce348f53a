// Packing of a board's pieces into slide-search states.
#include "core/slide_space.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/board_check.h"

namespace torva {

namespace {

// Prepares the tables that let a search treat a board as one 64-bit number. The constructor checks
// the board, separates walls from cars, and computes for each car its masks, the cells it sweeps
// and its reach table; the slide loop in the header then works by lookup. Encode and Decode
// convert between boards and states, using the constructor's copy of the blocks for what never
// changes. Car numbers skip the walls, so car c is found in the block list through cars_[c].block.
std::uint64_t CellBit(int row, int col) {
  return std::uint64_t{1} << (row * 8 + col);
}

std::uint64_t BlockMask(const Block& b) {
  std::uint64_t mask = 0;
  for (int i = 0; i < b.Length; ++i)
    mask |= b.IsHorizontal() ? CellBit(b.Row, b.Column + i) : CellBit(b.Row + i, b.Column);
  return mask;
}

// The same cells in the transposed grid: 8-wide columns.
std::uint64_t ColumnMask(const Block& b) {
  // With row and column swapped, a standing car becomes a run of bits in one byte. A car of 2 at
  // row 1, column 3 sets bits 25 and 26, so its lane can be read like a row.
  std::uint64_t mask = 0;
  for (int i = 0; i < b.Length; ++i)
    mask |= b.IsHorizontal() ? CellBit(b.Column + i, b.Row) : CellBit(b.Column, b.Row + i);
  return mask;
}

}  // namespace

SlideSpace::SlideSpace(const Board& board) {
  if (auto fault = FindPlacementFault(board, ExitRule::Allowed))
    throw std::invalid_argument("cannot search this board: " + *fault);
  const std::vector<Block>& blocks = *board.Blocks;
  if (blocks.empty() || !blocks[0].IsHorizontal() || blocks[0].Length < 2)
    throw std::invalid_argument("cannot search this board: block 0 must be a horizontal car");
  template_ = Board(blocks);
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& b = blocks[k];
    if (b.Length == 1) {
      fixed_ |= BlockMask(b);
      fixedColumns_ |= ColumnMask(b);
      continue;
    }
    // 21 cars at 3 bits each use 63 of the state's 64 bits. Walls have been skipped above and do
    // not count.
    if (cars_.size() == kMaxCars)
      throw std::invalid_argument("cannot search this board: more than 21 cars");
    Car car;
    car.block = k;
    // Column 6 of the bit rows is always free: it is the exit cell of the player's car.
    car.maxPos = (b.IsHorizontal() ? (k == 0 ? 7 : 6) : 6) - b.Length;
    car.vertical = !b.IsHorizontal();
    car.laneShift = 8 * (b.IsHorizontal() ? b.Row : b.Column);
    car.reach = ReachTable(b.Length, car.maxPos);
    // An ordinary car of 2 has positions 0 to 4. The player's has 0 to 5, where 5 covers columns 5
    // and 6 and means solved.
    for (int p = 0; p <= car.maxPos; ++p) {
      Block moved = b;
      (b.IsHorizontal() ? moved.Column : moved.Row) = p;
      car.masks[p] = BlockMask(moved);
      car.columnMasks[p] = ColumnMask(moved);
    }
    cars_.push_back(car);
  }
  carCount_ = static_cast<int>(cars_.size());
  swept_.resize(cars_.size());
  for (int c = 0; c < carCount_; ++c) {
    const Car& car = cars_[c];
    // Joins the masks of all positions between the two ends, so the result is the same in either
    // direction.
    for (int from = 0; from <= car.maxPos; ++from)
      for (int to = 0; to <= car.maxPos; ++to)
        for (int p = std::min(from, to); p <= std::max(from, to); ++p)
          swept_[c][from][to] |= car.masks[p];
    // Its whole lane: the cells it crosses from one end to the other.
    const Mover m{car.reach, c, 3 * c, car.laneShift, swept_[c][0][car.maxPos]};
    (car.vertical ? vertical_ : horizontal_).push_back(m);
  }
  const Block& player = blocks[0];
  playerShift_ = 8 * player.Row;
  // At most three standing cars fit in a column of six cells, so the fourth entry stays 0 and ends
  // the list. Zero can serve as the end mark because car 0 is the player's.
  std::array<int, 6> inColumn{};
  for (int c = 1; c < carCount_; ++c) {
    Car& car = cars_[c];
    if (!car.vertical) continue;
    const Block& b = blocks[car.block];
    // A position is clear of the player's row when the car starts below it or ends above it. With
    // that row 2, a car of 2 is clear at 0, 3 and 4 (bits 11001), a car of 3 only at 3.
    for (int p = 0; p <= car.maxPos; ++p)
      if (p > player.Row || p + b.Length <= player.Row) car.leaves |= 1u << p;
    acrossColumn_[b.Column][inColumn[b.Column]++] = static_cast<std::uint8_t>(c);
  }
  // Stops at the grid's edge, so the exit column is left out and the mask is empty once the car's
  // front reaches the last column.
  for (int p = 0; p <= cars_[0].maxPos; ++p)
    for (int col = p + player.Length; col < Board::Width; ++col)
      laneAhead_[p] |= CellBit(player.Row, col);
  // Must come last, since Encode reads template_, cars_ and carCount_.
  start_ = Encode(board);
}

// Cars in one row cannot pass each other or a wall, so an answer of true holds for each state
// reachable from this one too.
bool SlideSpace::LaneWalledOff(State state) const {
  const int pos = Position(state, 0);
  if (fixed_ & laneAhead_[pos]) return true;
  const std::vector<Block>& blocks = *template_.Blocks;
  // A car along the player's row ahead of it can never get out of the way.
  for (int c = 1; c < carCount_; ++c)
    if (!cars_[c].vertical && blocks[cars_[c].block].Row == blocks[0].Row &&
        Position(state, c) > pos)
      return true;
  return false;
}

const std::uint8_t* SlideSpace::ReachTable(int length, int maxPos) {
  // Cars come in three shapes: length 2, length 3, and the player's car with its exit cell.
  using Table = std::array<std::uint8_t, 256 * 8>;
  auto build = [](int len, int last) {
    Table table{};
    for (unsigned lane = 0; lane < 256; ++lane) {
      for (int pos = 0; pos <= last; ++pos) {
        // Removes the car's own cells, which would otherwise block it. For length 2 at position 1
        // and lane cells 1, 2 and 5 filled, position 0 is free, 2 and 3 are free, and 4 would need
        // cell 5, so reach is 1101 in bits. The current position is never included.
        const unsigned others = lane & ~(((1u << len) - 1) << pos);
        std::uint8_t reach = 0;
        for (int p = pos - 1; p >= 0 && ((others >> p) & 1u) == 0; --p) reach |= 1u << p;
        for (int p = pos + 1; p <= last && ((others >> (p + len - 1)) & 1u) == 0; ++p)
          reach |= 1u << p;
        table[lane * 8 + pos] = reach;
      }
    }
    return table;
  };
  // Built on the first call and kept until the program ends, so cars can hold plain pointers into
  // them.
  static const Table two = build(2, 4);
  static const Table three = build(3, 3);
  static const Table player = build(2, 5);
  static const Table playerThree = build(3, 4);
  if (length == 3) return maxPos == 4 ? playerThree.data() : three.data();
  return maxPos == 5 ? player.data() : two.data();
}

// Compares only the number of blocks and their positions along the axis; the caller must supply
// the same pieces in the same order. Cars 0 and 1 at positions 1 and 3 give 1 + 3 * 8 = 25.
SlideSpace::State SlideSpace::Encode(const Board& board) const {
  if (!board.Blocks || board.Blocks->size() != template_.Blocks->size())
    throw std::invalid_argument("board does not hold this search's blocks");
  State state = 0;
  for (int c = 0; c < CarCount(); ++c) {
    const Block& b = (*board.Blocks)[cars_[c].block];
    const int pos = b.IsHorizontal() ? b.Column : b.Row;
    // A position outside the range could spill into the bits of the next car.
    if (pos < 0 || pos > cars_[c].maxPos)
      throw std::invalid_argument("block " + std::to_string(cars_[c].block) + " lies off the grid");
    state |= static_cast<State>(pos) << (3 * c);
  }
  return state;
}

// Starts from the template, so walls, lengths and each car's fixed row or column carry over, and
// only the coordinate along its axis is replaced.
Board SlideSpace::Decode(State state) const {
  std::vector<Block> blocks = *template_.Blocks;
  for (int c = 0; c < CarCount(); ++c) {
    Block& b = blocks[cars_[c].block];
    (b.IsHorizontal() ? b.Column : b.Row) = Position(state, c);
  }
  return Board(std::move(blocks));
}

std::vector<SlideSpace::State> SlideSpace::SolvedStates() const {
  // Place the cars one by one over every free position, the player's car fixed on the exit.
  std::vector<State> result;
  const State exit = static_cast<State>(cars_[0].maxPos);
  std::vector<std::pair<State, std::uint64_t>> partial{{exit, fixed_ | cars_[0].masks[exit]}};
  // A wall on the player's final cells leaves no solved placement, so the list is empty.
  if (fixed_ & cars_[0].masks[exit]) return result;
  for (int c = 1; c < CarCount(); ++c) {
    // Each pass extends the partial placements by one car and drops those that overlap. The list
    // can grow steeply with free space, and if one car fits nowhere it becomes empty and stays so.
    std::vector<std::pair<State, std::uint64_t>> next;
    for (const auto& [state, occupied] : partial)
      for (int p = 0; p <= cars_[c].maxPos; ++p)
        if ((cars_[c].masks[p] & occupied) == 0)
          next.emplace_back(state | (static_cast<State>(p) << (3 * c)),
                            occupied | cars_[c].masks[p]);
    partial = std::move(next);
  }
  for (const auto& entry : partial) result.push_back(entry.first);
  return result;
}

}  // namespace torva
