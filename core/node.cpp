// Values and goal test of a hint search state.
#include "core/node.h"

#include <stdexcept>
#include <string>

namespace torva {

namespace {

// Reduces a lot to a 32-bit value of its car positions, and works out the value that one step
// would give without making the step. Both methods start from 7 and mix the cars in list order, so
// their results can be compared. Equal values do not prove equal lots: positions (4, 0) and (0, 1)
// both mix in 4.
std::uint32_t Mix(std::uint32_t h, GridPoint p) {
  return h * 17u + (static_cast<std::uint32_t>(p.x) ^ (static_cast<std::uint32_t>(p.y) << 2));
}

}  // namespace

Node::Node(const Node* parent, const ParkingLot& parkingLot, std::int32_t movedCarID,
           Direction movedDirection)
    : parent(parent),
      parkingLot(parkingLot.Copy()),
      movedCarID(movedCarID),
      movedDirection(movedDirection) {}

Node::Node(const Node* parent, const ParkingLot& parkingLot, std::int32_t movedCarID,
           Direction movedDirection, Arena* memory)
    : parent(parent),
      parkingLot(parkingLot, memory),
      movedCarID(movedCarID),
      movedDirection(movedDirection) {}

std::int32_t Node::GetNodeValue() const {
  std::uint32_t h = 7;
  // One car at (2, 1) gives 7 * 17 + (2 ^ 4) = 125; a horizontal step forward to (3, 1) gives 126.
  for (const CarNode& c : parkingLot.cars) h = Mix(h, c.position);
  return static_cast<std::int32_t>(h);
}

std::int32_t Node::GetNewNodeValue(std::int32_t carID, Direction direction) const {
  const auto& cars = parkingLot.cars;
  if (carID < 1 || static_cast<std::size_t>(carID) > cars.size())
    throw std::out_of_range("no car " + std::to_string(carID) + " in a lot of " +
                            std::to_string(cars.size()));
  const std::int32_t delta = direction == Direction::forward ? 1 : -1;
  std::uint32_t h = 7;
  const auto moved = static_cast<std::size_t>(carID - 1);
  for (std::size_t i = 0; i < cars.size(); ++i) {
    // A copy, so the step changes the value and not the lot.
    GridPoint p = cars[i].position;
    if (i == moved) {
      // Wraps like the rest of the value instead of overflowing on a hostile position.
      std::int32_t& axis = cars[i].orientation == Orientation::vertical ? p.y : p.x;
      axis = static_cast<std::int32_t>(static_cast<std::uint32_t>(axis) +
                                       static_cast<std::uint32_t>(delta));
    }
    h = Mix(h, p);
  }
  return static_cast<std::int32_t>(h);
}

bool Node::IsParkingLotSolved() const {
  if (parkingLot.cars.empty()) return false;
  const CarNode& player = parkingLot.cars.front();
  // A car of length 2 is solved at x 4 only; the test is for equality, so x 5 does not count.
  return std::int64_t{player.position.x} + player.length == 6;  // no overflow on any input
}

}  // namespace torva
