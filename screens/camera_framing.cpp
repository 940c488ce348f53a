// The camera placed and sized over a rectangle of the world.
#include "screens/camera_framing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/transform.h"

namespace torva {

// Centres the camera on the framed rectangle and sizes its view from the current screen shape, on
// enabling and in each late update.
float CameraFraming::SizeFor(const Rect& framed, float least_size, float aspect) {
  if (!(framed.width > 0 && framed.height > 0 && aspect > 0 && std::isfinite(aspect)))
    throw std::invalid_argument("CameraFraming: the rectangle and the screen must not be empty");
  // Half the width over the aspect is the half height that just fits the width: 9 x 8 at aspect
  // 0.5 needs 9, more than the 4 its height needs.
  return std::max({least_size, framed.height / 2, framed.width / 2 / aspect});
}

void CameraFraming::OnEnable() {
  Frame();
}

void CameraFraming::LateUpdate() {
  Frame();
}

void CameraFraming::Frame() {
  Camera* c = camera.get();
  if (c == nullptr) return;
  const ScreenSize s = engine().platform().screen_size();
  if (s.width <= 0 || s.height <= 0) return;  // a minimised window shows nothing to frame
  const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
  c->SetOrthographicSize(SizeFor(framed, orthographic_size, aspect));
  const Vector2 centre = framed.Center();
  // Only x and y follow the rectangle; the camera keeps its depth.
  const float z = c->transform().position().z;
  c->transform().SetPosition({centre.x, centre.y, z});
}

}  // namespace torva
