// What a pointer hook learns about the pointer: where it is and where it went down.
#pragma once

#include "engine/vector2.h"

namespace torva {

struct PointerEvent {
  Vector2 position;        // screen pixels, origin at the bottom-left corner
  Vector2 press_position;  // where the pointer went down
  Vector2 delta;           // movement since the previous frame
};

}  // namespace torva
