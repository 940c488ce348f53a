// The baseline search: occupancy as a 36-bit bitboard, each car's position in 3 bits of a
// 64-bit state, std::unordered_set of the states seen, a queue of (state, parent) entries.
#include "bench/baseline_search.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

namespace torva::bench {

namespace {

struct Car {
  std::size_t block = 0;
  bool horizontal = true;
  int maxPos = 0;
  std::vector<std::uint64_t> cells;  // by position; a cell past the right edge is the exit
};

std::uint64_t Bit(int row, int column) {
  return column < 6 ? std::uint64_t{1} << (row * 6 + column) : 0;
}

int PositionOf(std::uint64_t state, std::size_t car) {
  return static_cast<int>((state >> (3 * car)) & 7);
}

std::uint64_t WithPosition(std::uint64_t state, std::size_t car, int pos) {
  return (state & ~(std::uint64_t{7} << (3 * car))) |
         (static_cast<std::uint64_t>(pos) << (3 * car));
}

}  // namespace

BoardSolution BaselineSearch::Solve(const Board& board) {
  expanded_ = 0;
  const std::vector<Block>& blocks = *board.Blocks;
  std::uint64_t fixed = 0;
  std::vector<Car> cars;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& b = blocks[k];
    if (b.Length == 1) {
      fixed |= Bit(b.Row, b.Column);
      continue;
    }
    Car car;
    car.block = k;
    car.horizontal = b.IsHorizontal();
    // Only the player's car may stand one cell past the right edge, on the exit.
    car.maxPos = (k == 0 ? 7 : 6) - b.Length;
    for (int p = 0; p <= car.maxPos; ++p) {
      std::uint64_t mask = 0;
      for (int i = 0; i < b.Length; ++i)
        mask |= car.horizontal ? Bit(b.Row, p + i) : Bit(p + i, b.Column);
      car.cells.push_back(mask);
    }
    cars.push_back(std::move(car));
  }
  if (cars.size() > 21) throw std::invalid_argument("more than 21 cars");

  std::uint64_t start = 0;
  for (std::size_t c = 0; c < cars.size(); ++c) {
    const Block& b = blocks[cars[c].block];
    start = WithPosition(start, c, b.IsHorizontal() ? b.Column : b.Row);
  }
  const int exit = cars[0].maxPos;

  std::unordered_set<std::uint64_t> seen{start};
  std::vector<std::pair<std::uint64_t, std::size_t>> queue{{start, SIZE_MAX}};
  std::size_t goal = PositionOf(start, 0) == exit ? 0 : SIZE_MAX;
  for (std::size_t head = 0; head < queue.size() && goal == SIZE_MAX; ++head) {
    const std::uint64_t state = queue[head].first;
    ++expanded_;
    std::uint64_t occupied = fixed;
    for (std::size_t c = 0; c < cars.size(); ++c) occupied |= cars[c].cells[PositionOf(state, c)];
    for (std::size_t c = 0; c < cars.size() && goal == SIZE_MAX; ++c) {
      const int pos = PositionOf(state, c);
      const std::uint64_t others = occupied & ~cars[c].cells[pos];
      for (const int step : {-1, 1}) {
        for (int p = pos + step; p >= 0 && p <= cars[c].maxPos; p += step) {
          if (cars[c].cells[p] & others) break;
          const std::uint64_t next = WithPosition(state, c, p);
          if (!seen.insert(next).second) continue;
          queue.emplace_back(next, head);
          if (c == 0 && p == exit) {
            goal = queue.size() - 1;
            break;
          }
        }
        if (goal != SIZE_MAX) break;
      }
    }
  }
  if (goal == SIZE_MAX) return BoardSolution{};

  std::vector<Board> path;
  for (std::size_t i = goal; i != SIZE_MAX; i = queue[i].second) {
    std::vector<Block> placed = blocks;
    for (std::size_t c = 0; c < cars.size(); ++c) {
      Block& b = placed[cars[c].block];
      (b.IsHorizontal() ? b.Column : b.Row) = PositionOf(queue[i].first, c);
    }
    path.emplace_back(std::move(placed));
  }
  std::reverse(path.begin(), path.end());
  return BoardSolution::OfSlides(std::move(path));
}

}  // namespace torva::bench
