// A scene's backdrop image, anchored at its canvas's middle: it covers the canvas whole on every
// screen shape in the art's own shape, so the art goes past two of the screen's edges rather
// than stretching.
#pragma once

#include "engine/component.h"
#include "engine/vector2.h"

namespace torva {

class Backdrop : public Component {
 public:
  Vector2 art_size{540, 960};  // scene data: the shape of the art, both sides positive

 protected:
  void OnEnable() override;
  // Every frame, since the window may change its shape at any time.
  void LateUpdate() override;

 private:
  void Fit();
};

}  // namespace torva
