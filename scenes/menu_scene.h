// The scene "Menu": the main menu, the difficulty choice, the level list's panel and the back
// button, laid out on the 1080 x 1920 canvas.
#pragma once

namespace torva {

class Engine;
class SceneManager;

struct MenuLayout {
  static constexpr const char* kSceneName = "Menu";
};

// Builds the scene's objects into the running engine; the menu controller sets the panels up
// when the scene starts.
void BuildMenuScene(Engine& engine);
void RegisterMenuScene(SceneManager& scenes);

}  // namespace torva
