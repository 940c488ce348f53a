// The easing curves.
#include "engine/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torva {

// Turns linear progress into eased progress: In curves start slowly, Out curves end slowly, and
// InOut curves join two halves at 0.5.
float Evaluate(Ease ease, float t) {
  // Progress past either end gives the end value.
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // The halves meet: at 0.5 both formulas give 0.5.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      // Goes past 1 before settling: t = 0.5 gives 1 - 0.338 + 0.425, about 1.088.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
  }
  return t;
}

}  // namespace torva
