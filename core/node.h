// One state of the hint search: its own parking lot and the one-cell step that made it.
#pragma once

#include <cstdint>

#include "core/parking_lot.h"

namespace torva {

struct Node {
  const Node* parent = nullptr;  // not owned; none for the start
  ParkingLot parkingLot;
  std::int32_t movedCarID = 0;
  Direction movedDirection = Direction::forward;

  Node(const Node* parent, const ParkingLot& parkingLot, std::int32_t movedCarID,
       Direction movedDirection);
  // The same, with the lot's car list in memory (the search's arena).
  Node(const Node* parent, const ParkingLot& parkingLot, std::int32_t movedCarID,
       Direction movedDirection, Arena* memory);

  // 32-bit rolling value of the car positions in list order (wraps on overflow).
  std::int32_t GetNodeValue() const;
  // The value after one step of car carID; an unknown id raises std::out_of_range.
  std::int32_t GetNewNodeValue(std::int32_t carID, Direction direction) const;
  // The player's car touches the right edge.
  bool IsParkingLotSolved() const;
};

}  // namespace torva
