// Draws a frame's display list on the page's canvas, as the desktop draws it in its window.
#pragma once

#include "engine/display_list.h"

namespace torva {

class WebPainter {
 public:
  // The camera's view fills the canvas, and so does the 1920-unit-high canvas of widgets.
  void Paint(const DisplayList& list);
};

}  // namespace torva
