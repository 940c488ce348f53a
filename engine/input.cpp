// Turning the backend's pointer and key reports into per-frame edges.
#include "engine/input.h"

#include <cmath>

namespace torva {

// Pointer and scroll reports wait in the next_ and pending_ members until BeginFrame makes them
// the current frame's state.
void Input::SetPointer(Vector2 screen_position, bool held) {
  next_position_ = screen_position;
  next_held_ = held;
  present_ = true;
}

void Input::AddScroll(float screen_pixels) {
  if (std::isfinite(screen_pixels)) pending_scroll_ += screen_pixels;
}

void Input::BeginFrame() {
  // The first reported position counts as its own predecessor, so the delta starts at zero instead
  // of jumping from the origin.
  previous_position_ = had_position_ ? position_ : next_position_;
  had_position_ = present_;
  position_ = next_position_;
  // Both edges need last frame's held_, so it is updated after them.
  went_down_ = next_held_ && !held_;
  went_up_ = !next_held_ && held_;
  held_ = next_held_;
  keys_down_ = pending_keys_;
  pending_keys_.reset();
  scroll_ = pending_scroll_;
  pending_scroll_ = 0;
}

}  // namespace torva
