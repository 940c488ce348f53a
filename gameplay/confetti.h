// The level-complete celebration: coloured pieces that fall and sway across the panel.
#pragma once

#include <vector>

#include "engine/component.h"

namespace torva {

// Moves every child widget (each with a RectTransform) down the canvas, back to the top when it
// leaves the bottom; the pieces are scattered afresh each time it is shown.
class Confetti : public Component {
 public:
  float FallSpeed = 420;  // canvas units per second
  float Sway = 60;        // canvas units either side

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Piece {
    float x = 0;
    float phase = 0;
    float speed = 1;
  };
  std::vector<Piece> pieces_;
  float height_ = 1920;
};

}  // namespace torva
