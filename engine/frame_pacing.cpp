// The pacing of the real-time frame loop.
#include "engine/frame_pacing.h"

#include <algorithm>
#include <cmath>

namespace torva {

// Splits the time to the next frame into an unconditional hold and, at rest, an interruptible
// wait: 0.010 s in with a long idle, about 0.0067 s and then 0.0333 s.
FramePacing FramePacing::After(double since_began, bool unchanged, double idle) {
  const double since = std::isfinite(since_began) ? std::max(since_began, 0.0) : 0.0;
  FramePacing pacing;
  pacing.hold = std::max(kFrameSeconds - since, 0.0);
  if (!unchanged) return pacing;
  const double wake = std::clamp(std::isnan(idle) ? 0.0 : idle, 0.0, kRestSeconds);
  pacing.wait = std::max(wake - std::max(since, kFrameSeconds), 0.0);
  return pacing;
}

}  // namespace torva
