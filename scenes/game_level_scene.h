// The scene "GameLevel": the board and its blocks' controller, the HUD and the level-complete
// panel, laid out on the 1080 x 1920 canvas.
#pragma once

#include "engine/rect.h"
#include "engine/vector2.h"

namespace torva {

class Engine;
class SceneManager;

struct GameLevelLayout {
  static constexpr const char* kSceneName = "GameLevel";
  // Orthographic half height: 192 screen pixels per world unit on a 1920-pixel-high screen.
  static constexpr float kCameraSize = 5;
  static constexpr float kBoxSize = 76;  // a cell is 0.76 world units
  // The board is centred on the world origin.
  static constexpr Vector2 kBoardTopLeft{-2.28f, 2.28f};
  // What the camera keeps in view on every screen shape, with a tenth of a unit to spare: the
  // board's frame and, right of it, the exit and the cell beyond it, where the player's car
  // stands once out and its hint's ghost shows.
  static constexpr Rect kFramed = Rect::FromEdges(-2.5f, -2.5f, 3.14f, 2.5f);
};

// Builds the scene's objects into the running engine; the game controller loads the level of
// the catalogue's current selection when the scene starts.
void BuildGameLevelScene(Engine& engine);
void RegisterGameLevelScene(SceneManager& scenes);

}  // namespace torva
