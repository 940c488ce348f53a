// The camera's view size.
#include "screens/camera_aspect_ratio.h"

#include "engine/camera.h"

namespace torva {

void CameraAspectRatio::OnEnable() {
  if (Camera* c = camera.get()) c->SetOrthographicSize(kOrthographicSize);
}

}  // namespace torva
