// The timed routines.
#include "util/utilities.h"

#include "engine/game_time.h"

namespace torva {
namespace {

// The shared body: `scaled` picks the game clock or the real one.
Routine TimedAction(bool scaled, float timeNeeded, Utilities::WithTime withTime,
                    Utilities::Action withoutTime, Utilities::Action onFinish) {
  const Time& clock = co_await ThisClock{};
  float time = 0;
  do {
    // The first pass already adds a frame's delta before any callback. With timeNeeded 1 and
    // frames of 0.4, withTime gets 0.4, 0.8 and 1.2, then the closing 1 a frame later.
    time += (scaled ? clock.delta_time() : clock.unscaled_delta_time()) / timeNeeded;
    if (withoutTime) withoutTime();
    if (withTime) withTime(time);
    co_await NextFrame{};
  } while (time < 1);  // also ends for a progress that is not a number
  // The closing calls repeat the per-frame order, and onFinish comes last so that it sees the
  // state left by progress 1.
  if (withoutTime) withoutTime();
  if (withTime) withTime(1);
  if (onFinish) onFinish();
}

}  // namespace

Routine Utilities::TimedActionCoroutine(float timeNeeded, WithTime everyFrameActionWithTime,
                                        Action everyFrameActionWithoutTime, Action onFinishAction) {
  // Not a coroutine itself: it returns the shared routine, whose by-value parameters keep the
  // moved callbacks alive across frames.
  return TimedAction(true, timeNeeded, std::move(everyFrameActionWithTime),
                     std::move(everyFrameActionWithoutTime), std::move(onFinishAction));
}

Routine Utilities::TimedActionUnscaledCoroutine(float timeNeeded, WithTime everyFrameActionWithTime,
                                                Action everyFrameActionWithoutTime,
                                                Action onFinishAction) {
  return TimedAction(false, timeNeeded, std::move(everyFrameActionWithTime),
                     std::move(everyFrameActionWithoutTime), std::move(onFinishAction));
}

Routine Utilities::TimedPreciseActionCoroutine(float timeNeeded,
                                               WithTime everyFrameActionWithTime) {
  // Runs the same scaled loop as TimedActionCoroutine, only without the other two callbacks; its
  // steps are no finer.
  return TimedAction(true, timeNeeded, std::move(everyFrameActionWithTime), nullptr, nullptr);
}

Routine Utilities::TimedActionFramesCoroutine(int frames, Action onFinishAction) {
  // With frames at 2 it resumes twice before finishing; this counts frames alone and reads no
  // clock.
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  if (onFinishAction) onFinishAction();
}

}  // namespace torva
