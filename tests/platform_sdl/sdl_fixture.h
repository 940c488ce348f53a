// An SdlGame on the shipped resources with an in-memory store and a recording platform, on SDL's
// dummy video and audio drivers unless the environment names others.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/headless/memory_key_value_store.h"
#include "engine/headless/recording_platform.h"
#include "engine/rect_transform.h"
#include "levels/game_manager.h"
#include "platform/sdl/png_image.h"
#include "platform/sdl/sdl_game.h"

namespace torva::testing {

class SdlGameTest : public ::testing::Test {
 protected:
  SdlGameTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  ~SdlGameTest() override {
    game.reset();
    GameManager::ResetSelection();
  }

  SdlGameOptions Options(bool offscreen = true) {
    SdlGameOptions o;
    o.resources_root = TORVA_RESOURCES_DIR;
    o.store = store;
    o.platform = platform;
    o.offscreen = offscreen;
    // The system's font, whatever the calling shell sets.
    o.environment = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    return o;
  }
  void Start(bool offscreen = true) { game = std::make_unique<SdlGame>(Options(offscreen)); }

  // Where screenshots are kept for a person to look at, beside the test program.
  static std::filesystem::path Shot(const std::string& name) {
    const std::filesystem::path dir = TORVA_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
  }

  // The screen-pixel centre of an active button (canvas units are screen pixels at 1080 x 1920).
  Vector2 ButtonCentre(std::string_view name) {
    for (Button* b : game->engine().FindComponents<Button>())
      if (b->game_object().name() == name)
        return b->game_object().RequireComponent<RectTransform>().canvas_rect().Center();
    throw std::runtime_error("no active button " + std::string(name));
  }

  std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
  std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
  std::unique_ptr<SdlGame> game;
};

}  // namespace torva::testing
