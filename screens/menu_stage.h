// Which of the menu's panels is in front.
#pragma once

namespace torva {

enum class MenuStage { Menu = 0, ChooseDifficulty = 1, Levels = 2, Statistics = 3 };

}  // namespace torva
