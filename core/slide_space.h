// The state space of whole slides on one board's pieces, packed for fast searches: every car's
// position along its axis in 3 bits of a 64-bit state, occupancy as 8-wide bit rows.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/board.h"

namespace torva {

// The positions set in a byte of up to six position bits, in increasing order.
struct SlideSpread {
  std::array<std::uint8_t, 5> positions{};
  int count = 0;
};
inline constexpr std::array<SlideSpread, 64> kSlideSpread = [] {
  std::array<SlideSpread, 64> spread{};
  for (unsigned bits = 0; bits < 64; ++bits)
    for (unsigned p = 0; p < 6; ++p)
      if ((bits >> p) & 1u && spread[bits].count < 5)
        spread[bits].positions[spread[bits].count++] = static_cast<std::uint8_t>(p);
  return spread;
}();

class SlideSpace {
 public:
  using State = std::uint64_t;
  static constexpr int kMaxCars = 21;

  // Refuses (std::invalid_argument, naming the fault) a board with blocks off the grid or
  // overlapping, or whose block 0 is not a horizontal car. Block 0 may stand on the exit.
  explicit SlideSpace(const Board& board);

  State Start() const { return start_; }
  // The same pieces at the positions of board; it must hold this space's blocks.
  State Encode(const Board& board) const;
  // A board with a new block array, ID 0, in the block order of the original.
  Board Decode(State state) const;

  bool IsSolved(State state) const { return Position(state, 0) == cars_[0].maxPos; }
  // The state with the player's car slid onto the exit (the way there must be clear).
  State OnExit(State state) const { return WithPosition(state, 0, cars_[0].maxPos); }
  // The state with car at position, the rest as they are.
  static State WithPosition(State state, int car, int position) {
    return (state & ~(State{7} << (3 * car))) | static_cast<State>(position) << (3 * car);
  }
  int CarCount() const { return carCount_; }
  int Position(State state, int car) const { return static_cast<int>((state >> (3 * car)) & 7); }

  // The cells the pieces of a state cover, as 8-wide bit rows.
  std::uint64_t Occupancy(State state) const {
    std::uint64_t occupied = fixed_;
    for (int c = 0; c < CarCount(); ++c) occupied |= cars_[c].masks[Position(state, c)];
    return occupied;
  }

  // The cells a state covers, as 8-wide bit rows and as 8-wide columns (bit 8 * column + row).
  struct Cells {
    std::uint64_t rows = 0;
    std::uint64_t columns = 0;
    bool operator==(const Cells&) const = default;
  };
  Cells CellsOf(State state) const {
    Cells cells{fixed_, fixedColumns_};
    for (int c = 0; c < CarCount(); ++c) {
      cells.rows |= cars_[c].masks[Position(state, c)];
      cells.columns |= cars_[c].columnMasks[Position(state, c)];
    }
    return cells;
  }
  // The cells of child, one slide of one car away from parent, which covers parentCells.
  Cells AfterSlide(State parent, Cells parentCells, State child) const {
    const int c = __builtin_ctzll(parent ^ child) / 3;
    const Car& car = cars_[c];
    const int from = Position(parent, c);
    const int to = Position(child, c);
    return {(parentCells.rows & ~car.masks[from]) | car.masks[to],
            (parentCells.columns & ~car.columnMasks[from]) | car.columnMasks[to]};
  }

  // Hands every state one slide away to visitAll(children, count) at once, car by car (the
  // horizontal ones first), each car's positions in increasing order, so a search can start
  // all their lookups before it needs the first. Each car reads its lane (its row, or its
  // column in a transposed copy of the grid) as one byte, and a table built once says which
  // positions that lane lets it reach.
  template <class VisitAll>
  void VisitSlides(State state, VisitAll&& visitAll) const {
    VisitSlidesWithCells(
        state, [&](const State* children, int count, Cells) { visitAll(children, count); });
  }

  // VisitSlides that also hands over the cells of state: visitAll(children, count, cells).
  template <class VisitAll>
  void VisitSlidesWithCells(State state, VisitAll&& visitAll) const {
    VisitSlidesIndependentOf(state, CellsOf(state), kMaxCars, ~std::uint64_t{0}, visitAll);
  }

  // VisitSlidesWithCells for a state that covers cells, without the slides of car skip (none
  // when skip is no car's index) and of the cars numbered below skip that miss the cells
  // swept: the cells car skip crossed on its way to this state, as 8-wide rows (all of them
  // leave nothing out). Such a slide and the one of skip could have come in either
  // order, and a search that takes only one order still reaches every state in as few
  // slides.
  template <class VisitAll>
  void VisitSlidesIndependentOf(State state, Cells cells, int skip, std::uint64_t swept,
                                VisitAll&& visitAll) const {
    std::array<State, kMaxCars * 6 + 8> children;
    int count = 0;
    // Every position a car may reach is written, then the count moves past those that are;
    // no branch on how many there are.
    const auto slides = [&](const Mover& m, std::uint64_t lanes) {
      const int pos = static_cast<int>((state >> m.shift) & 7);
      const SlideSpread& to = kSlideSpread[m.reach[((lanes >> m.laneShift) & 0xFF) * 8 + pos]];
      const State cleared = state & ~(State{7} << m.shift);
      for (int i = 0; i < 5; ++i)
        children[count + i] = cleared | (static_cast<State>(to.positions[i]) << m.shift);
      count += to.count;
    };
    // A car numbered below skip whose lane meets the cells swept: only its slides that cross
    // them.
    const auto crossing = [&](const Mover& m, std::uint64_t lanes) {
      const int pos = static_cast<int>((state >> m.shift) & 7);
      const SlideSpread& to = kSlideSpread[m.reach[((lanes >> m.laneShift) & 0xFF) * 8 + pos]];
      const State cleared = state & ~(State{7} << m.shift);
      const std::array<std::uint64_t, 6>& crossed = swept_[m.car][pos];
      for (int i = 0; i < to.count; ++i) {
        children[count] = cleared | (static_cast<State>(to.positions[i]) << m.shift);
        count += (crossed[to.positions[i]] & swept) != 0 ? 1 : 0;
      }
    };
    for (const Mover& m : horizontal_) {
      if (m.car > skip)
        slides(m, cells.rows);
      else if (m.car != skip && (m.lane & swept) != 0)
        crossing(m, cells.rows);
    }
    for (const Mover& m : vertical_) {
      if (m.car > skip)
        slides(m, cells.columns);
      else if (m.car != skip && (m.lane & swept) != 0)
        crossing(m, cells.columns);
    }
    visitAll(children.data(), count, cells);
  }

  // The cells car crosses from position from to position to, as 8-wide rows.
  std::uint64_t Swept(int car, int from, int to) const { return swept_[car][from][to]; }

  // Whether nothing stands between the player's car and the exit in a state that covers cells.
  bool LaneClear(State state, Cells cells) const {
    return (cells.rows & laneAhead_[Position(state, 0)]) == 0;
  }

  // A lower bound on the slides from state (which covers cells) to solved, which
  // changes by at most one a slide on a board whose lane is not walled off: 0 on the exit,
  // else the player's own last slide, one for each car across the lane ahead of it, and one
  // more when some such car cannot leave the lane in one slide: then another car must move
  // first, and it is none of those.
  int LowerBound(State state, Cells cells) const {
    const int pos = Position(state, 0);
    if (pos == cars_[0].maxPos) return 0;
    // The lane is at most 4 cells of one row; a small table counts them without a popcount
    // instruction the portable build does not have.
    const auto ahead = static_cast<unsigned>((cells.rows & laneAhead_[pos]) >> playerShift_) & 0x3F;
    const int bound = 1 + kCellCount[ahead];
    for (unsigned blocked = ahead; blocked != 0; blocked &= blocked - 1) {
      const int column = __builtin_ctz(blocked);
      for (const std::uint8_t c : acrossColumn_[column]) {
        if (c == 0) break;  // the end of the column's list: a piece that never moves
        const Car& car = cars_[c];
        const int p = Position(state, c);
        if ((car.leaves >> p) & 1u) continue;  // not this one: it stands clear of the lane
        const auto lane = static_cast<unsigned>((cells.columns >> car.laneShift) & 0xFF);
        if ((car.reach[lane * 8 + p] & car.leaves) == 0) return bound + 1;
        break;
      }
    }
    return bound;
  }
  // True when a piece that can never leave the player's row stands between it and the exit.
  bool LaneWalledOff(State state) const;

  // Every state of the space whose player's car stands on the exit, reachable or not
  // (each is a legal placement of these pieces).
  std::vector<State> SolvedStates() const;

 private:
  struct Car {
    std::size_t block = 0;                       // index in the board's array
    std::array<std::uint64_t, 6> masks{};        // cells by position, 8-wide rows
    std::array<std::uint64_t, 6> columnMasks{};  // the same, 8-wide columns
    int maxPos = 0;
    bool vertical = false;
    int laneShift = 0;        // where the car's row (or column) starts in rows (or columns)
    std::uint8_t leaves = 0;  // positions, as bits, where a vertical car is off the player's row
    // [lane * 8 + position]: the positions the car can slide to, as bits, when its lane's
    // cells (its own included) are the byte lane. Shared by all cars of one shape.
    const std::uint8_t* reach = nullptr;
  };

  static const std::uint8_t* ReachTable(int length, int maxPos);

  // What the slide loop needs of a car, small enough that all of them share a few cache
  // lines; the horizontal ones read their lane from the rows, the vertical from the columns.
  struct Mover {
    const std::uint8_t* reach = nullptr;
    int car = 0;
    int shift = 0;           // 3 * car: where its position lies in a state
    int laneShift = 0;       // where its lane starts in the rows or columns
    std::uint64_t lane = 0;  // its whole row or column, as 8-wide rows
  };
  std::vector<Mover> horizontal_;
  std::vector<Mover> vertical_;
  // By car, [from][to]: the cells it crosses on that slide, both ends included, 8-wide rows.
  std::vector<std::array<std::array<std::uint64_t, 6>, 6>> swept_;

  Board template_;
  std::vector<Car> cars_;
  int carCount_ = 0;
  std::uint64_t fixed_ = 0;         // obstacles, 8-wide rows
  std::uint64_t fixedColumns_ = 0;  // obstacles, 8-wide columns
  State start_ = 0;
  std::array<std::uint64_t, 8> laneAhead_{};  // by player's position: its row's cells ahead
  int playerShift_ = 0;                       // where the player's row starts in the rows
  // By column: the vertical cars standing in it, 0 after the last (car 0 is the player's).
  std::array<std::array<std::uint8_t, 4>, 6> acrossColumn_{};
  static constexpr std::array<std::uint8_t, 64> kCellCount = [] {
    std::array<std::uint8_t, 64> count{};
    for (unsigned i = 0; i < 64; ++i) count[i] = static_cast<std::uint8_t>(std::popcount(i));
    return count;
  }();
};

}  // namespace torva
