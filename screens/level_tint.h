// Tints its object's image with the colour of the level in play: one per difficulty and one for
// the daily level, so a level's screen says how hard it is beside the name in its label.
#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "levels/difficulty.h"

namespace torva {

class LevelTint : public Component {
 public:
  // The colour-blind-safe palette's seven hues darkened so that white text keeps 4.5 : 1 on the
  // backdrop's lightest lines, easiest first, and a plain grey for the daily level. A difficulty
  // outside the enum takes the grey.
  static Color ColourOf(Difficulty difficulty, bool daily);
  // The menus' and panels' slate, for the same backdrop outside a level.
  static constexpr Color kScreens{0.290f, 0.396f, 0.522f, 1};

 protected:
  void OnEnable() override;
  // Every frame: the level steps forward and back without the scene being built again.
  void Update() override;

 private:
  void Apply();
};

}  // namespace torva
