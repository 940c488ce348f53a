// Which image each block of a level shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/block.h"
#include "core/board.h"
#include "levels/difficulty.h"

namespace torva {

// The images are drawn from the engine's generator seeded with the level's own identity, so a
// level shows the same cars however often and in whichever run it is played; blocks of one kind
// that touch (share an edge, nose to tail too) take different images wherever their list has
// enough of them.
class CarImages {
 public:
  // The image lists: fixed obstacles, then cars and trucks lying and upright.
  enum class Kind : std::size_t { Obstacle, Car, Truck, UprightCar, UprightTruck };
  static constexpr std::size_t kKinds = 5;
  using Sizes = std::array<std::size_t, kKinds>;

  // A length outside 1 ... 3 raises std::invalid_argument.
  static Kind KindOf(const Block& block);
  // Whether two blocks share an edge of a cell.
  static bool Touch(const Block& a, const Block& b);
  // For each block an index into the list of its kind, which holds `sizes` of that kind images;
  // block 0, the player's car with an image of its own, gets 0. A block whose list is empty
  // raises std::invalid_argument naming it.
  static std::vector<std::size_t> Choose(const Board& board, const Sizes& sizes,
                                         std::uint64_t seed);
  // A catalogue level by its difficulty and index, the daily level by its place in the list.
  static std::uint64_t SeedOf(bool daily, Difficulty difficulty, std::int32_t level);
};

}  // namespace torva
