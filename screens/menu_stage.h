// Which of the menu's three panels is in front.
#pragma once

namespace torva {

enum class MenuStage { Menu = 0, ChooseDifficulty = 1, Levels = 2 };

}  // namespace torva
