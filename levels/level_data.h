// The record of one level file: the player's car and the other cars.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/car.h"

namespace torva {

// <LevelData PerfectMoves=".." PlayerX=".." PlayerY=".."> with one <Car .../> per car directly
// under the root. A missing attribute leaves its field at 0 or false.
struct LevelData {
  std::vector<Car> Cars;
  std::int32_t PerfectMoves = 0;  // stored with the level; only the sorting tool reads it
  std::int32_t PlayerX = 0;
  std::int32_t PlayerY = 0;

  bool operator==(const LevelData&) const = default;

  static constexpr const char* kXmlName = "LevelData";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Repeated("Car", self.Cars);
    v.Attribute("PerfectMoves", self.PerfectMoves);
    v.Attribute("PlayerX", self.PlayerX);
    v.Attribute("PlayerY", self.PlayerY);
  }
};

}  // namespace torva
