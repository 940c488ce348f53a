// Scene data of "Startup".
#include "scenes/startup_scene.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "scenes/scene_widgets.h"
#include "screens/camera_aspect_ratio.h"
#include "screens/developer_keys.h"
#include "screens/init_controller.h"
#include "screens/level_tint.h"

namespace torva {

void BuildStartupScene(Engine& e) {
  // Only the backdrop is drawn for the one frame the scene lives; the camera keeps the frame's
  // view sane.
  MakeBackdrop(e, LevelTint::kScreens);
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
