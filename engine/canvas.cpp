// The canvas's scale against the real screen.
#include "engine/canvas.h"

#include "engine/engine.h"

namespace torva {

float Canvas::scale_factor() const {
  const ScreenSize s = engine().platform().screen_size();
  return s.height > 0 ? static_cast<float>(s.height) / kReferenceHeight : 1.0f;
}

Vector2 Canvas::size() const {
  const ScreenSize s = engine().platform().screen_size();
  return {static_cast<float>(s.width) / scale_factor(), kReferenceHeight};
}

}  // namespace torva
