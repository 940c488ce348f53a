// The hint solver's car lines ("2 H 2 0"): read into a parking lot, or refused with
// std::invalid_argument; an accepted lot has every cell of the area on a car that covers it.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "core/parking_lot.h"
#include "core/solver.h"
#include "fuzz/fuzz_check.h"

using namespace torva;

namespace {

bool Covers(const CarNode& car, std::int64_t x, std::int64_t y) {
  const std::int64_t along = car.orientation == Orientation::vertical ? y : x;
  const std::int64_t across = car.orientation == Orientation::vertical ? x : y;
  const std::int64_t start =
      car.orientation == Orientation::vertical ? car.position.y : car.position.x;
  const std::int64_t line =
      car.orientation == Orientation::vertical ? car.position.x : car.position.y;
  return across == line && along >= start && along < start + car.length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Solver solver;
  try {
    solver.GenerateParkingLot(fuzz::AsText(data, size));
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const ParkingLot& lot = solver.parkingLot;
  for (std::size_t i = 0; i < lot.cars.size(); ++i)
    fuzz::Require(lot.cars[i].id == static_cast<std::int32_t>(i) + 1, "car ids out of order");
  for (std::int64_t x = 0; x < 6; ++x)
    for (std::int64_t y = 0; y < 6; ++y) {
      const std::int32_t id = lot.area[x][y];
      if (id == 0) continue;
      fuzz::Require(id > 0 && static_cast<std::size_t>(id) <= lot.cars.size(),
                    "the area names a car that is not in the lot");
      fuzz::Require(Covers(lot.cars[id - 1], x, y), "the area holds a car where it is not");
    }
  // A placed car (length 1 or more, so inside the area) is asked for its steps by the search:
  // a free step goes to an empty cell inside the area. The lines take any length, so a car of
  // length 0 or less places nothing and is not asked.
  for (const CarNode& car : lot.cars) {
    if (car.length < 1) continue;
    const bool vertical = car.orientation == Orientation::vertical;
    for (const Direction d : {Direction::forward, Direction::backward}) {
      if (!lot.CanCarMove(car, d)) continue;
      fuzz::Require(car.length >= 2, "an obstacle may move");
      const std::int64_t step = d == Direction::forward ? car.length : -1;
      const std::int64_t x = car.position.x + (vertical ? 0 : step);
      const std::int64_t y = car.position.y + (vertical ? step : 0);
      fuzz::Require(x >= 0 && x < 6 && y >= 0 && y < 6 && lot.area[x][y] == 0,
                    "a car may step into a taken cell or off the area");
    }
  }
  return 0;
}
