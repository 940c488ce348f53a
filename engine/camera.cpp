// Orthographic conversion between screen pixels and world units.
#include "engine/camera.h"

#include <cmath>
#include <stdexcept>

#include "engine/engine.h"

namespace torva {

// Converts between pixels and world units by one ratio: the screen's height spans twice the
// orthographic size. Both directions measure from the middle of the screen, where the object's
// position appears. Screen size and position are read afresh on each call, so a resize or a move
// counts at once.
void Camera::SetOrthographicSize(float size) {
  // The comparison alone would let NaN through, and WorldToScreenPoint divides by this value.
  if (!std::isfinite(size) || size <= 0)
    throw std::invalid_argument("Camera::SetOrthographicSize: the size must be positive");
  orthographic_size_ = size;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const ScreenSize s = engine().platform().screen_size();
  // With size 5 on a screen 1000 pixels high, a pixel is 10 / 1000 = 0.01 units.
  const float units_per_pixel = 2 * orthographic_size_ / static_cast<float>(s.height);
  const Vector3 centre = transform().position();
  return {centre.x + (screen.x - s.width / 2.0f) * units_per_pixel,
          centre.y + (screen.y - s.height / 2.0f) * units_per_pixel, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const ScreenSize s = engine().platform().screen_size();
  const float pixels_per_unit = static_cast<float>(s.height) / (2 * orthographic_size_);
  const Vector3 centre = transform().position();
  return {(world.x - centre.x) * pixels_per_unit + s.width / 2.0f,
          (world.y - centre.y) * pixels_per_unit + s.height / 2.0f, world.z};
}

Rect Camera::view_rect() const {
  const ScreenSize s = engine().platform().screen_size();
  const float half_height = orthographic_size_;
  // Size 5 on 1080 x 1920 gives a half width of 2.8125.
  const float half_width = half_height * static_cast<float>(s.width) / static_cast<float>(s.height);
  const Vector3 c = transform().position();
  return {c.x - half_width, c.y - half_height, 2 * half_width, 2 * half_height};
}

}  // namespace torva
