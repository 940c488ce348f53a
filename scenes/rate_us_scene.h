// The scene "RateUs": the rate-us panel with its rating view and its feedback view, on the
// 1080 x 1920 canvas.
#pragma once

#include "engine/vector2.h"

namespace torva {

class Engine;
class SceneManager;

struct RateUsLayout {
  static constexpr const char* kSceneName = "RateUs";
  // The star row, in canvas units from the centre of the rating view: five stars side by side,
  // and the four markers on its edges bound the area that takes the rating.
  static constexpr float kStarSize = 150;
  static constexpr Vector2 kStarRowAt{0, 0};
};

// Builds the scene's objects into the running engine; the panel starts with the scene.
void BuildRateUsScene(Engine& engine);
void RegisterRateUsScene(SceneManager& scenes);

}  // namespace torva
