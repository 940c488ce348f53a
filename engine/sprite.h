// An image the game draws: its name and its texture size in pixels.
#pragma once

#include <string>

namespace torva {

struct Sprite {
  // World units are 100 sprite pixels; the pivot is the top-left corner.
  static constexpr float kPixelsPerUnit = 100;

  std::string name;
  int width = 0;   // pixels
  int height = 0;  // pixels

  bool operator==(const Sprite&) const = default;
  float WorldWidth() const { return static_cast<float>(width) / kPixelsPerUnit; }
  float WorldHeight() const { return static_cast<float>(height) / kPixelsPerUnit; }
};

}  // namespace torva
