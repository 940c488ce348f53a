// Scene data of the menu's level list: the scroll view, the pooled rows and the list's controller
// on the level panel.
#pragma once

#include "engine/vector2.h"

namespace torva {

class Engine;
class GameObject;
class LevelItem;

struct LevelListLayout {
  // The visible area of the list, centred a little below the panel's middle, under the title
  // and the back button.
  static constexpr Vector2 kViewportSize{1000, 1400};
  static constexpr Vector2 kViewportCentre{0, -80};
  // The title, from the panel's top edge: level with the back button, clear of it and the list.
  static constexpr Vector2 kTitleCentre{0, -110};
  static constexpr Vector2 kTitleSize{700, 110};
  static constexpr float kButtonSize = 190;
  // Centres of the four buttons of a row, left to right.
  static constexpr float kButtonX[4] = {-375, -125, 125, 375};
};

// One hidden row under `parent`: four level buttons, each with its number and completed mark.
LevelItem& BuildLevelRow(Engine& e, GameObject& parent);

// Puts the level list on the panel: a scroll view whose content is the invisible full-height
// rectangle, the container of rows that follows it, a pool with as many rows as the visible
// area and the buffer take, and the LevelsController on the panel itself.
void BuildLevelList(Engine& e, GameObject& panelLevels);

}  // namespace torva
