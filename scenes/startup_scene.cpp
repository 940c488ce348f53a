// Scene data of "Startup".
#include "scenes/startup_scene.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "screens/camera_aspect_ratio.h"
#include "screens/developer_keys.h"
#include "screens/init_controller.h"

namespace torva {

void BuildStartupScene(Engine& e) {
  // Nothing is drawn for the one frame the scene lives; the camera keeps the frame's view sane.
  GameObject& cameraObject = e.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  cameraObject.AddComponent<CameraAspectRatio>().camera = MakeRef(camera);

  e.CreateObject("InitController").AddComponent<InitController>();
  // Once, for the whole run: its object survives every scene load.
  if (e.FindComponent<DeveloperKeys>() == nullptr)
    e.CreateObject(DeveloperKeys::kObjectName).AddComponent<DeveloperKeys>();
}

void RegisterStartupScene(SceneManager& scenes) {
  scenes.Register(StartupLayout::kSceneName, BuildStartupScene);
}

}  // namespace torva
