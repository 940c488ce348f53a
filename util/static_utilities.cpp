// Starting the timed actions, the fade, and the string helpers.
#include "util/static_utilities.h"

#include <algorithm>
#include <stdexcept>

#include "engine/game_object.h"

namespace torva {

// Starts timed routines on an owning component, fades graphics and cuts text out of strings. The
// starters build a routine with Utilities, moving the callbacks into it, and return the handle
// that StartRoutine gives for it. The fade builds on them: ImageFadeCoroutine wraps the graphic in
// a handle, and Fade runs a TimedAction on that graphic and waits for it. The string helpers stand
// apart and return new strings.
RoutineHandle StaticUtilities::TimedAction(Component& obj, float timeNeeded,
                                           Utilities::WithTime everyFrameActionWithTime,
                                           Utilities::Action everyFrameActionWithoutTime,
                                           Utilities::Action onFinishAction) {
  return obj.StartRoutine(Utilities::TimedActionCoroutine(
      timeNeeded, std::move(everyFrameActionWithTime), std::move(everyFrameActionWithoutTime),
      std::move(onFinishAction)));
}

RoutineHandle StaticUtilities::TimedActionUnscaled(Component& obj, float timeNeeded,
                                                   Utilities::WithTime everyFrameActionWithTime,
                                                   Utilities::Action everyFrameActionWithoutTime,
                                                   Utilities::Action onFinishAction) {
  return obj.StartRoutine(Utilities::TimedActionUnscaledCoroutine(
      timeNeeded, std::move(everyFrameActionWithTime), std::move(everyFrameActionWithoutTime),
      std::move(onFinishAction)));
}

RoutineHandle StaticUtilities::TimedPreciseAction(Component& obj, float timeNeeded,
                                                  Utilities::WithTime everyFrameActionWithTime) {
  return obj.StartRoutine(
      Utilities::TimedPreciseActionCoroutine(timeNeeded, std::move(everyFrameActionWithTime)));
}

RoutineHandle StaticUtilities::TimedActionFrames(Component& obj, int frames,
                                                 Utilities::Action onFinishAction) {
  return obj.StartRoutine(Utilities::TimedActionFramesCoroutine(frames, std::move(onFinishAction)));
}

namespace {

// Takes a handle, not a reference: the graphic may be destroyed before the fade starts.
Routine Fade(Ref<Graphic> target, float fadeTime, float startAlpha, float endAlpha) {
  // Read once and captured by value, so each frame writes the starting red, green and blue back
  // along with the new alpha.
  Color colour = target->color();
  const RoutineHandle fade = StaticUtilities::TimedAction(
      *target, fadeTime, [target, colour, startAlpha, endAlpha](float progress) mutable {
        // The timed routine can report progress beyond 1; unclamped, 1.2 would push a fade from 0
        // to 1 up to an alpha of 1.2.
        const float p = std::clamp(progress, 0.0f, 1.0f);
        // The last call lands on endAlpha exactly, whatever the rounding of the blend.
        colour.a = p >= 1 ? endAlpha : startAlpha + (endAlpha - startAlpha) * p;
        // Looked up again on each call, since the graphic can be gone by a later frame.
        if (Graphic* g = target.get()) g->SetColor(colour);
      });
  // Waiting here makes the outer routine last as long as the inner action, so a caller can wait
  // for the whole fade.
  co_await fade;
}

}  // namespace

Routine StaticUtilities::ImageFadeCoroutine(Graphic& graphic, float fadeTime, float startAlpha,
                                            float endAlpha) {
  return Fade(MakeRef(graphic), fadeTime, startAlpha, endAlpha);
}

void StaticUtilities::SetAlpha(Graphic& graphic, float alpha) {
  graphic.SetColor(graphic.color().WithAlpha(alpha));
}

std::string StaticUtilities::RemoveTo(std::string_view str, std::string_view removeTo,
                                      bool include) {
  const std::size_t at = str.find(removeTo);
  // With "/" in "a/b/c", the result is "/b/c" when include is true and "b/c" when it is false.
  if (at == std::string_view::npos) return std::string(str);
  return std::string(str.substr(include ? at : at + removeTo.size()));
}

std::string StaticUtilities::Remove(std::string_view str, std::string_view remove) {
  // An empty pattern matches at every position without moving from, so the loop below would not
  // end.
  if (remove.empty()) throw std::invalid_argument("StaticUtilities::Remove: nothing to remove");
  std::string out;
  out.reserve(str.size());
  std::size_t from = 0;
  for (std::size_t at = str.find(remove); at != std::string_view::npos;
       at = str.find(remove, from)) {
    out.append(str.substr(from, at - from));
    // Continues behind the match in the source, so text joined by a deletion is not searched
    // again: "aabb" without "ab" gives "ab".
    from = at + remove.size();
  }
  out.append(str.substr(from));
  return out;
}

std::string StaticUtilities::Remove(std::string_view str, std::span<const std::string> remove) {
  std::string out(str);
  // Each pass works on the previous result, so order matters: "abc" without "b" then "ac" is
  // empty, but without "ac" then "b" it is "ac". An empty entry throws.
  for (const std::string& r : remove) out = Remove(out, r);
  return out;
}

}  // namespace torva
