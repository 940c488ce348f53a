// Timed routines that call back every frame with their progress, and the deep copy.
#pragma once

#include <functional>

#include "engine/routine.h"
#include "util/xml.h"

namespace torva {

class Utilities {
 public:
  using WithTime = std::function<void(float progress)>;
  using Action = std::function<void()>;

  // Built, not started: start them on an owner (StaticUtilities does). Absent callbacks are
  // skipped. Progress adds frame delta / timeNeeded each frame and is not clamped; the routine
  // ends on the frame after progress reached 1 with one more call of each callback, with 1.
  static Routine TimedActionCoroutine(float timeNeeded, WithTime everyFrameActionWithTime,
                                      Action everyFrameActionWithoutTime, Action onFinishAction);
  // The same on the real (unscaled) frame delta.
  static Routine TimedActionUnscaledCoroutine(float timeNeeded, WithTime everyFrameActionWithTime,
                                              Action everyFrameActionWithoutTime,
                                              Action onFinishAction);
  static Routine TimedPreciseActionCoroutine(float timeNeeded, WithTime everyFrameActionWithTime);
  // Calls onFinishAction after waiting `frames` frames (at once for 0 or less).
  static Routine TimedActionFramesCoroutine(int frames, Action onFinishAction);

  // A new record equal to source in everything its XML form carries, sharing nothing with it.
  template <xml_detail::Record T>
  static T Clone(const T& source) {
    return XML::Deserialize<T>(XML::Serialize(source));
  }
};

}  // namespace torva
