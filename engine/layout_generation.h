// A count of the changes that can move a canvas rectangle.
#pragma once

#include <cstdint>

#include "engine/platform.h"

namespace torva {

// Rectangles are cached against this count (RectTransform): one laid out at the current count
// is still right. Whatever can move a rectangle advances it: a rectangle's setters, a scale, a
// reparent, a rectangle or canvas added or destroyed, and a new screen size.
class LayoutGeneration {
 public:
  void Advance() { ++count_; }
  // The count now; the screen's size is what sizes the canvases, so a new one counts first.
  std::uint64_t Now(ScreenSize screen) {
    if (screen != screen_) {
      screen_ = screen;
      ++count_;
    }
    return count_;
  }

 private:
  std::uint64_t count_ = 1;  // above the 0 that a rectangle never laid out holds
  ScreenSize screen_;
};

}  // namespace torva
