// The state space of whole slides on one board's pieces, packed for fast searches: every car's
// position along its axis in 3 bits of a 64-bit state, occupancy as 8-wide bit rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/board.h"

namespace torva {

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
  int CarCount() const { return static_cast<int>(cars_.size()); }
  int Position(State state, int car) const { return static_cast<int>((state >> (3 * car)) & 7); }

  // Calls visit(child) for every state one slide away: car by car, left or up first.
  template <class Visit>
  void ForEachSlide(State state, Visit&& visit) const {
    std::uint64_t occupied = fixed_;
    for (int c = 0; c < CarCount(); ++c) occupied |= cars_[c].masks[Position(state, c)];
    for (int c = 0; c < CarCount(); ++c) {
      const Car& car = cars_[c];
      const int pos = Position(state, c);
      const std::uint64_t others = occupied & ~car.masks[pos];
      const State cleared = state & ~(State{7} << (3 * c));
      for (int p = pos - 1; p >= 0 && (car.masks[p] & others) == 0; --p)
        visit(cleared | (static_cast<State>(p) << (3 * c)));
      for (int p = pos + 1; p <= car.maxPos && (car.masks[p] & others) == 0; ++p)
        visit(cleared | (static_cast<State>(p) << (3 * c)));
    }
  }

  // Every state of the space whose player's car stands on the exit, reachable or not
  // (each is a legal placement of these pieces).
  std::vector<State> SolvedStates() const;

 private:
  struct Car {
    std::size_t block = 0;  // index in the board's array
    std::array<std::uint64_t, 6> masks{};
    int maxPos = 0;
  };

  Board template_;
  std::vector<Car> cars_;
  std::uint64_t fixed_ = 0;  // obstacles
  State start_ = 0;
};

}  // namespace torva
