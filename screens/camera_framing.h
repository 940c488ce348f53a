// Keeps a rectangle of the world in the camera's view on every screen shape: the camera looks at
// the rectangle's centre, and widens its view where the screen is too narrow to show it whole.
#pragma once

#include "engine/component.h"
#include "engine/rect.h"
#include "engine/ref.h"

namespace torva {

class Camera;

class CameraFraming : public Component {
 public:
  // Half the height of the view, in world units, where the screen is wide enough.
  float orthographic_size = 5;
  Rect framed;         // in world units; it must have a positive width and height
  Ref<Camera> camera;  // scene data; none leaves every camera as it is

  // The orthographic size that shows `framed` whole on a screen of this width over its height.
  // Throws std::invalid_argument for a rectangle or a shape that is not positive.
  static float SizeFor(const Rect& framed, float least_size, float aspect);

 protected:
  void OnEnable() override;
  // Every frame, since the window may change its shape at any time.
  void LateUpdate() override;

 private:
  void Frame();
};

}  // namespace torva
