// Every scene of the game by name, registered in one place, so a run of the game (the window,
// the headless tests and tools) can load any scene that the game names.
#pragma once

namespace torva {

class SceneManager;

void RegisterGameScenes(SceneManager& scenes);

}  // namespace torva
