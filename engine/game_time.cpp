// Advancing the frame clock.
#include "engine/game_time.h"

#include <cmath>
#include <stdexcept>

namespace torva {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0)
    throw std::invalid_argument("Time::SetTimeScale: the scale must be finite and not negative");
  time_scale_ = scale;
}

void Time::Advance(float real_delta) {
  ++frame_count_;
  unscaled_delta_ = real_delta;
  // The scale is applied here, frame by frame: at 0.5 a 0.02 s frame adds 0.01 s to game time, and
  // at 0 game time stands still.
  delta_ = real_delta * time_scale_;
  unscaled_time_ += real_delta;
  time_ += delta_;
}

}  // namespace torva
