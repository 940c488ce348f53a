// The baseline search: breadth first over a queue of packed states with their parents, every
// state added to the open-addressing table when it is first reached.
#include "bench/baseline_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <utility>

namespace torva::bench {

namespace {

constexpr std::size_t kFirstCapacity = 4096;

// Column 6 of the 8-wide rows is never occupied: the player's car stands there on the exit.
std::uint64_t Cell(int row, int column) {
  return std::uint64_t{1} << (row * 8 + column);
}

int PositionOf(std::uint64_t state, std::size_t car) {
  return static_cast<int>((state >> (3 * car)) & 7);
}

std::size_t Home(std::uint64_t state, int shift) {
  return static_cast<std::size_t>((state * 0x9E3779B97F4A7C15ull) >> shift);
}

}  // namespace

BaselineSearch::Reach BaselineSearch::ReachOf(int length, int maxPos) {
  Reach reach{};
  for (unsigned lane = 0; lane < 256; ++lane) {
    for (int pos = 0; pos <= maxPos; ++pos) {
      const unsigned others = lane & ~(((1u << length) - 1) << pos);
      std::uint8_t to = 0;
      for (int p = pos - 1; p >= 0 && ((others >> p) & 1u) == 0; --p) to |= 1u << p;
      for (int p = pos + 1; p <= maxPos && ((others >> (p + length - 1)) & 1u) == 0; ++p)
        to |= 1u << p;
      reach[lane * 8 + pos] = to;
    }
  }
  return reach;
}

BoardSolution BaselineSearch::Solve(const Board& board) {
  expanded_ = 0;
  const std::vector<Block>& blocks = *board.Blocks;
  std::uint64_t fixed = 0;
  std::uint64_t fixedColumns = 0;
  std::vector<Car> cars;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& b = blocks[k];
    if (b.Length == 1) {
      fixed |= Cell(b.Row, b.Column);
      fixedColumns |= Cell(b.Column, b.Row);
      continue;
    }
    Car car;
    car.block = k;
    // Only the player's car may stand one cell past the right edge, on the exit.
    car.maxPos = (k == 0 ? 7 : 6) - b.Length;
    car.vertical = !b.IsHorizontal();
    car.laneShift = 8 * (car.vertical ? b.Column : b.Row);
    car.reach = reach_[(b.Length == 3 ? 1 : 0) + (k == 0 ? 2 : 0)].data();
    for (int p = 0; p <= car.maxPos; ++p) {
      for (int i = 0; i < b.Length; ++i) {
        car.cells[p] |= car.vertical ? Cell(p + i, b.Column) : Cell(b.Row, p + i);
        car.columnCells[p] |= car.vertical ? Cell(b.Column, p + i) : Cell(p + i, b.Row);
      }
    }
    cars.push_back(car);
  }
  if (cars.size() > 21) throw std::invalid_argument("more than 21 cars");
  const std::size_t n = cars.size();

  std::uint64_t start = 0;
  for (std::size_t c = 0; c < n; ++c) {
    const Block& b = blocks[cars[c].block];
    start |= static_cast<std::uint64_t>(b.IsHorizontal() ? b.Column : b.Row) << (3 * c);
  }
  const int exit = cars[0].maxPos;

  // The table keeps the size the last board needed, so a run of alike boards seldom grows it;
  // emptying it costs about what the last board filled.
  std::fill_n(table_.begin(), capacity_, 0);
  std::size_t needed = kFirstCapacity;
  while (needed < 2 * states_.size()) needed *= 2;
  capacity_ = needed;
  if (table_.size() < capacity_) table_.resize(capacity_, 0);
  int shift = 64 - std::countr_zero(capacity_);
  states_.clear();
  parents_.clear();

  const auto grow = [&] {
    const std::size_t old = capacity_;
    capacity_ *= 2;
    if (table_.size() < capacity_) table_.resize(capacity_, 0);
    std::fill_n(table_.begin(), old, 0);
    shift = 64 - std::countr_zero(capacity_);
    const std::size_t mask = capacity_ - 1;
    for (const std::uint64_t s : states_) {
      std::size_t i = Home(s, shift);
      while (table_[i] != 0) i = (i + 1) & mask;
      table_[i] = s + 1;
    }
  };
  // Adds state to the table and the queue unless it was seen; says whether it was new. The
  // table has room: it grows before each expansion.
  const auto add = [&](std::uint64_t state, std::uint32_t parent) {
    const std::size_t mask = capacity_ - 1;
    const std::uint64_t key = state + 1;
    std::size_t i = Home(state, shift);
    for (; table_[i] != 0; i = (i + 1) & mask)
      if (table_[i] == key) return false;
    table_[i] = key;
    states_.push_back(state);
    parents_.push_back(parent);
    return true;
  };

  // A state has at most 5 slides a car; they are listed first so that their table slots can
  // all be loaded at once.
  std::array<std::uint64_t, 21 * 5> children;
  add(start, UINT32_MAX);
  bool solved = PositionOf(start, 0) == exit;
  for (std::size_t head = 0; head < states_.size() && !solved; ++head) {
    const std::uint64_t state = states_[head];
    ++expanded_;
    std::uint64_t rows = fixed;
    std::uint64_t columns = fixedColumns;
    for (std::size_t c = 0; c < n; ++c) {
      rows |= cars[c].cells[PositionOf(state, c)];
      columns |= cars[c].columnCells[PositionOf(state, c)];
    }
    int count = 0;
    for (std::size_t c = 0; c < n; ++c) {
      const Car& car = cars[c];
      const int pos = PositionOf(state, c);
      const auto lane =
          static_cast<unsigned>(((car.vertical ? columns : rows) >> car.laneShift) & 0xFF);
      const std::uint64_t cleared = state & ~(std::uint64_t{7} << (3 * c));
      for (unsigned to = car.reach[lane * 8 + pos]; to != 0; to &= to - 1)
        children[count++] = cleared | static_cast<std::uint64_t>(std::countr_zero(to)) << (3 * c);
    }
    while ((states_.size() + count) * 2 > capacity_) grow();
    for (int i = 0; i < count; ++i) __builtin_prefetch(&table_[Home(children[i], shift)]);
    for (int i = 0; i < count; ++i) {
      if (add(children[i], static_cast<std::uint32_t>(head)) &&
          PositionOf(children[i], 0) == exit) {
        solved = true;
        break;
      }
    }
  }
  if (!solved) return BoardSolution{};

  std::vector<Board> path;
  for (auto i = static_cast<std::uint32_t>(states_.size() - 1); i != UINT32_MAX; i = parents_[i]) {
    std::vector<Block> placed = blocks;
    for (std::size_t c = 0; c < n; ++c) {
      Block& b = placed[cars[c].block];
      (b.IsHorizontal() ? b.Column : b.Row) = PositionOf(states_[i], c);
    }
    path.emplace_back(std::move(placed));
  }
  std::reverse(path.begin(), path.end());
  return BoardSolution::OfSlides(std::move(path));
}

}  // namespace torva::bench
