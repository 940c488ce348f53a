// Sets the view size of the scene's camera when the scene starts.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace torva {

class Camera;

class CameraAspectRatio : public Component {
 public:
  // Half the height of the view, in world units.
  static constexpr float kOrthographicSize = 6;

  Ref<Camera> camera;  // scene data; none leaves every camera as it is

 protected:
  void OnEnable() override;
};

}  // namespace torva
