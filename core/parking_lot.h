// The hint solver's grid model: cars by id and a 6 x 6 area of the ids that cover each cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/arena_allocator.h"

namespace torva {

enum class Orientation : std::int32_t { horizontal = 0, vertical = 1 };
// forward is toward larger x or y (right or down), backward toward smaller (left or up).
enum class Direction : std::int32_t { forward = 0, backward = 1 };

struct GridPoint {
  std::int32_t x = 0;  // column
  std::int32_t y = 0;  // row
  bool operator==(const GridPoint&) const = default;
};

struct CarNode {
  std::int32_t id = 0;  // 1 ... N; car k sits at index k - 1 of its lot's list
  std::int32_t length = 0;
  GridPoint position;
  Orientation orientation = Orientation::horizontal;

  CarNode() = default;
  CarNode(std::int32_t id, std::int32_t length, Orientation orientation, GridPoint position)
      : id(id), length(length), position(position), orientation(orientation) {}
  bool operator==(const CarNode&) const = default;
};

class ParkingLot {
 public:
  // The car list takes its memory where it is told, so a search can keep thousands of lots
  // in one arena; a plain copy uses the ordinary heap.
  using CarList = std::vector<CarNode, ArenaAllocator<CarNode>>;

  // [x][y]: 0 for an empty cell, else the id of the car that covers it.
  std::array<std::array<std::int32_t, 6>, 6> area{};
  CarList cars;

  ParkingLot() = default;
  ParkingLot(const ParkingLot&) = default;
  ParkingLot(ParkingLot&&) = default;
  ParkingLot& operator=(const ParkingLot&) = default;
  ParkingLot& operator=(ParkingLot&&) = default;
  ParkingLot(const ParkingLot& other, Arena* memory)
      : area(other.area), cars(other.cars, ArenaAllocator<CarNode>(memory)) {}

  ParkingLot Copy() const { return *this; }

  bool CanCarMove(const CarNode& c, Direction direction) const;
  // One cell, no test; a step off the area raises std::invalid_argument.
  void MoveCar(CarNode& c, Direction direction);
  // Writes every car's id into its cells; a car off the area raises std::invalid_argument.
  void PlaceCars();
  void CreateCarsBasedOnArea();
  std::int32_t GetCarLenghtBasedOnArea(std::int32_t x, std::int32_t y, std::int32_t id) const;
  Orientation GetCarOrientationBasedOnArea(std::int32_t x, std::int32_t y, std::int32_t id) const;
  // The area to the core log, column by column.
  void PrintArea() const;
  std::string ToString() const;

 private:
  [[noreturn]] static void ThrowOutside(std::int64_t x, std::int64_t y);
  // Cells are addressed in 64 bits: positions and lengths read from outside may be anything.
  static bool Inside(std::int64_t x, std::int64_t y) { return x >= 0 && x < 6 && y >= 0 && y < 6; }
  std::int32_t& Cell(std::int64_t x, std::int64_t y) {
    if (!Inside(x, y)) ThrowOutside(x, y);
    return area[x][y];
  }
  std::int32_t Cell(std::int64_t x, std::int64_t y) const {
    if (!Inside(x, y)) ThrowOutside(x, y);
    return area[x][y];
  }
};

inline bool ParkingLot::CanCarMove(const CarNode& c, Direction direction) const {
  const std::int64_t x = c.position.x;
  const std::int64_t y = c.position.y;
  const std::int64_t len = c.length;
  if (len == 1) return false;
  const bool vertical = c.orientation == Orientation::vertical;
  switch (direction) {
    case Direction::forward:
      if (vertical) return y + len < 6 && Cell(x, y + len) == 0;
      return x + len < 6 && Cell(x + len, y) == 0;
    case Direction::backward:
      if (vertical) return y - 1 >= 0 && Cell(x, y - 1) == 0;
      return x - 1 >= 0 && Cell(x - 1, y) == 0;
  }
  return false;
}

}  // namespace torva
