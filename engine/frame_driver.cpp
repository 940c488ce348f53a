// One frame: clamp, step, and the comparison with what was painted last.
#include "engine/frame_driver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.h"

namespace torva {

FrameDriver::FrameDriver(Engine& engine, float max_step) : engine_(engine), max_step_(max_step) {
  if (!(max_step > 0) || !std::isfinite(max_step))
    throw std::invalid_argument("FrameDriver: the longest step must be positive");
}

bool FrameDriver::Step(double real_seconds) {
  const double seconds = real_seconds > 0 ? std::min(real_seconds, double{max_step_}) : 0.0;
  engine_.Step(static_cast<float>(seconds));
  const DisplayList& shown = engine_.display_list();
  const auto now = shown.items(), before = painted_.items();
  unchanged_ = !stale_ && shown.camera_view() == painted_.camera_view() &&
               std::equal(now.begin(), now.end(), before.begin(), before.end());
  if (unchanged_) return false;
  // Copied into the records of earlier frames, so a steady scene allocates nothing.
  painted_.Clear();
  for (const DisplayItem& item : shown.items()) painted_.Append() = item;
  painted_.SetCameraView(shown.camera_view());
  stale_ = false;
  ++painted_frames_;
  return true;
}

}  // namespace torva
