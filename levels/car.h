// One car of a level file, other than the player's.
#pragma once

#include <cstdint>

namespace torva {

struct Car {
  bool Flipped = false;  // kept in the file; the board ignores it
  std::int32_t Length = 0;
  bool Vertical = false;  // along a column, moving up and down
  std::int32_t X = 0;     // column, 0 = left
  std::int32_t Y = 0;     // row, 0 = top

  bool operator==(const Car&) const = default;

  static constexpr const char* kXmlName = "Car";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Attribute("Flipped", self.Flipped);
    v.Attribute("Length", self.Length);
    v.Attribute("Vertical", self.Vertical);
    v.Attribute("X", self.X);
    v.Attribute("Y", self.Y);
  }
};

}  // namespace torva
