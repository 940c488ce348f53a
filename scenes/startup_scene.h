// The scene "Startup", the first one a run of the game opens: it schedules the reminders on the
// first start and goes on to "Menu" in its first frame.
#pragma once

namespace torva {

class Engine;
class SceneManager;

struct StartupLayout {
  static constexpr const char* kSceneName = "Startup";
};

void BuildStartupScene(Engine& engine);
void RegisterStartupScene(SceneManager& scenes);

}  // namespace torva
