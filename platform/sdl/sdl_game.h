// The desktop game: an engine on SDL2 with a window (or an off-screen canvas), the real services,
// the frame loop and screenshots.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/frame_driver.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/vector2.h"
#include "platform/desktop/environment.h"

namespace torva {

struct SdlGameOptions {
  std::filesystem::path resources_root;  // the game's resources folder
  std::shared_ptr<KeyValueStore> store;  // the real store
  std::shared_ptr<Platform> platform;    // the desktop platform; its screen size is the canvas's
  EngineOptions engine;                  // developer_mode etc.
  bool offscreen = false;                // no window shown: render to a texture only
  int window_width = 540, window_height = 960;  // portrait at first
  // Where TORVA_FONT is read from (see FindFontFile).
  EnvironmentLookup environment = ProcessEnvironment();
};

class SdlGame {
 public:
  // std::runtime_error with one clear line when SDL, the display or the font cannot start;
  // std::invalid_argument without a store or a platform.
  explicit SdlGame(SdlGameOptions options);
  ~SdlGame();
  SdlGame(const SdlGame&) = delete;
  SdlGame& operator=(const SdlGame&) = delete;

  Engine& engine();
  Log& log();
  // Whether sound reaches an audio device (else the game runs silently).
  bool audible() const;

  // After scenes are registered on engine().scenes().
  void Boot(std::string_view scene);
  // The frame loop until the window closes (the engine's quit, which saves progress); 0.
  int Run();
  // Fixed steps, drawing each that shows something new; std::invalid_argument unless
  // seconds_per_frame is positive.
  void RunFrames(int frames, float seconds_per_frame = 1.0f / 60);
  // What the last frame cost in the process's CPU time: its events and step, and its drawing
  // (0 when it showed nothing new and was not drawn).
  struct FrameCost {
    double step_ms = 0;
    double paint_ms = 0;
    bool painted = false;
  };
  const FrameCost& last_frame() const;
  // The last drawn frame (the current state when none was drawn), as large as the platform's
  // screen (1080 x 1920); throws std::runtime_error on failure.
  void SaveScreenshot(const std::filesystem::path& png);

  // The window's size in the units of its pointer events (the off-screen game keeps the size of
  // its options as a window it does not show), and a new size, as a player's drag would give.
  Vector2 window_size() const;
  void ResizeWindow(int width, int height);
  // Where a canvas point (screen pixels of the engine, origin bottom-left) is in the window, so
  // pointer events can be pushed at it.
  Vector2 WindowPointOfCanvas(Vector2 canvas) const;

  // Game time a frame may take at most, so a pause or a dragged window never makes blocks jump.
  static constexpr float kMaxFrameSeconds = FrameDriver::kMaxFrameSeconds;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace torva
