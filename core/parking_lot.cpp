// One-cell car steps on the hint solver's grid.
#include "core/parking_lot.h"

#include <stdexcept>

#include "core/core_log.h"

namespace torva {

// Keeps two views of the same cars, the list and the grid of ids. PlaceCars writes the list into
// the grid, CreateCarsBasedOnArea rebuilds the list from the grid, and MoveCar changes both by one
// step. CanCarMove reads the grid, so the cars must be placed before it is asked. Cell accesses
// outside the grid end in the exception raised here.
void ParkingLot::ThrowOutside(std::int64_t x, std::int64_t y) {
  std::string message = "cell (";
  message += std::to_string(x);
  message += ", ";
  message += std::to_string(y);
  message += ") lies outside the parking lot";
  throw std::invalid_argument(message);  // a car off the grid: a bad board, not an index
}

// Only the end cells change, since those between stay covered: a horizontal car of length 2 at x 2
// going forward takes x 4, frees x 2 and ends at x 3. An occupied cell ahead would be overwritten,
// so CanCarMove must be asked first.
void ParkingLot::MoveCar(CarNode& c, Direction direction) {
  // The cells are checked (in 64 bits) before the position changes, so it never overflows.
  std::int32_t& x = c.position.x;
  std::int32_t& y = c.position.y;
  const std::int64_t len = c.length;
  const bool vertical = c.orientation == Orientation::vertical;
  if (direction == Direction::forward) {
    if (vertical) {
      // The cell ahead is written first because it is the one that can raise; a car on the grid
      // that would step off it then leaves everything unchanged.
      Cell(x, std::int64_t{y} + len) = c.id;
      Cell(x, y) = 0;
      ++y;
    } else {
      Cell(std::int64_t{x} + len, y) = c.id;
      Cell(x, y) = 0;
      ++x;
    }
  } else if (direction == Direction::backward) {
    if (vertical) {
      Cell(x, std::int64_t{y} - 1) = c.id;
      Cell(x, std::int64_t{y} + len - 1) = 0;
      --y;
    } else {
      Cell(std::int64_t{x} - 1, y) = c.id;
      Cell(std::int64_t{x} + len - 1, y) = 0;
      --x;
    }
  }
}

// The grid is not cleared first, so ids already there remain, and where cars overlap the later one
// in the list wins.
void ParkingLot::PlaceCars() {
  for (const CarNode& c : cars) {
    for (std::int32_t i = 0; i < c.length; ++i) {
      if (c.orientation == Orientation::vertical)
        Cell(c.position.x, std::int64_t{c.position.y} + i) = c.id;
      else
        Cell(std::int64_t{c.position.x} + i, c.position.y) = c.id;
    }
  }
}

std::int32_t ParkingLot::GetCarLenghtBasedOnArea(std::int32_t x, std::int32_t y,
                                                 std::int32_t id) const {
  // Counts the given cell, then matches to its right and below, so it must be the car's leftmost
  // or topmost cell.
  std::int32_t length = 1;
  for (std::int64_t i = std::int64_t{x} + 1; i < 6; ++i)
    if (Cell(i, y) == id) ++length;
  for (std::int64_t j = std::int64_t{y} + 1; j < 6; ++j)
    if (Cell(x, j) == id) ++length;
  return length;
}

Orientation ParkingLot::GetCarOrientationBasedOnArea(std::int32_t x, std::int32_t y,
                                                     std::int32_t id) const {
  // A car that starts in the last column cannot extend to the right, and the cell there would
  // raise.
  if (std::int64_t{x} + 1 >= 6) return Orientation::vertical;
  return Cell(x + 1, y) == id ? Orientation::horizontal : Orientation::vertical;
}

void ParkingLot::CreateCarsBasedOnArea() {
  cars.clear();
  for (std::int32_t id = 1; id <= 10; ++id) {
    bool found = false;
    // Going row by row from the left makes the first match the car's leftmost or topmost cell, as
    // the length count needs.
    for (std::int32_t y = 0; y < 6 && !found; ++y) {
      for (std::int32_t x = 0; x < 6 && !found; ++x) {
        if (area[x][y] != id) continue;
        cars.emplace_back(id, GetCarLenghtBasedOnArea(x, y, id),
                          GetCarOrientationBasedOnArea(x, y, id), GridPoint{x, y});
        found = true;
      }
    }
  }
}

void ParkingLot::PrintArea() const {
  std::string text;
  for (std::int32_t x = 0; x < 6; ++x) {
    for (std::int32_t y = 0; y < 6; ++y) text += std::to_string(area[x][y]) + " ";
    text += " | ";
  }
  CoreLog::Write(text);
}

std::string ParkingLot::ToString() const {
  std::string text;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const CarNode& c = cars[i];
    if (i > 0) text += ' ';
    // A car reads like "[1 2 horizontal (0:2)]": id, length, orientation, then column and row.
    text += '[';
    text += std::to_string(c.id);
    text += ' ';
    text += std::to_string(c.length);
    text += c.orientation == Orientation::vertical ? " vertical (" : " horizontal (";
    text += std::to_string(c.position.x);
    text += ':';
    text += std::to_string(c.position.y);
    text += ")]";
  }
  return text;
}

}  // namespace torva
