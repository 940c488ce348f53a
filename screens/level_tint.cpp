// The level's colour on its image.
#include "screens/level_tint.h"

#include <array>
#include <cstddef>

#include "engine/game_object.h"
#include "engine/image.h"
#include "levels/game_manager.h"

namespace torva {

Color LevelTint::ColourOf(Difficulty difficulty, bool daily) {
  // Bluish green, sky blue, yellow, orange, vermillion, blue, reddish purple: sky blue and blue,
  // the closest pair, go to EASY and MONSTER, far apart.
  static constexpr std::array<Color, kDifficultyCount> kColours{{{0.000f, 0.372f, 0.271f, 1},
                                                                 {0.202f, 0.424f, 0.548f, 1},
                                                                 {0.565f, 0.536f, 0.155f, 1},
                                                                 {0.541f, 0.374f, 0.000f, 1},
                                                                 {0.501f, 0.221f, 0.000f, 1},
                                                                 {0.000f, 0.268f, 0.419f, 1},
                                                                 {0.480f, 0.285f, 0.393f, 1}}};
  constexpr Color kDaily{0.45f, 0.45f, 0.45f, 1};
  if (daily || !IsKnownDifficulty(difficulty)) return kDaily;
  return kColours[static_cast<std::size_t>(difficulty)];
}

void LevelTint::OnEnable() {
  Apply();
}

void LevelTint::Update() {
  Apply();
}

void LevelTint::Apply() {
  if (auto* image = GetComponent<Image>())
    image->SetColor(ColourOf(GameManager::CurrentDifficulty, GameManager::IsDailyLevel));
}

}  // namespace torva
