// The scene "Editor": a board the player builds, with its fewest slides, and the buttons that
// play, share and save it, laid out on the 1080 x 1920 canvas.
#pragma once

namespace torva {

class Engine;
class SceneManager;

void BuildEditorScene(Engine& engine);
void RegisterEditorScene(SceneManager& scenes);

}  // namespace torva
