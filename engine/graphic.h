// A user-interface element drawn with one colour: the base of Image and Text.
#pragma once

#include "engine/color.h"
#include "engine/component.h"

namespace torva {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // Whether the pointer hits it; a hit goes to the nearest widget at or above it.
  bool raycast_target() const { return raycast_target_; }
  void SetRaycastTarget(bool target) { raycast_target_ = target; }

 private:
  Color color_ = Color::White();
  bool raycast_target_ = true;
};

}  // namespace torva
