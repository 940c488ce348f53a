// The one list of the game's scene builders.
#include "scenes/game_scenes.h"

#include "scenes/editor_scene.h"
#include "scenes/game_level_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/rate_us_scene.h"
#include "scenes/startup_scene.h"

namespace torva {

void RegisterGameScenes(SceneManager& scenes) {
  RegisterGameLevelScene(scenes);
  RegisterRateUsScene(scenes);
  RegisterMenuScene(scenes);
  RegisterStartupScene(scenes);
  RegisterEditorScene(scenes);
}

}  // namespace torva
