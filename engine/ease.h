// Easing curves of tweens: progress 0..1 in, eased progress out.
#pragma once

namespace torva {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,
  InSine,
  OutSine,
  InOutSine,
};

float Evaluate(Ease ease, float t);

}  // namespace torva
