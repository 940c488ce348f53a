// The menu scene on the headless engine, booted as the game boots it, with the clock, the screen
// and the progress of the test's choosing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless/headless_game.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_scene.h"
#include "screens/developer_keys.h"
#include "tests/support/temp_folder.h"

namespace torva::testing {

class MenuTest : public ::testing::Test {
 protected:
  ~MenuTest() override { GameManager::ResetSelection(); }

  // A new run of the game with "Menu" as its first scene.
  void Boot() {
    HeadlessGame::Options options;
    options.resources_root =
        resources_root.empty() ? std::filesystem::path(TORVA_RESOURCES_DIR) : resources_root;
    options.developer_mode = developer_mode;
    game = std::make_unique<HeadlessGame>(options);
    game->platform().SetSystemLanguage(language);
    game->platform().SetNow(now);
    game->platform().SetScreenSize(screen);
    RegisterGameScenes(game->engine().scenes());
    for (const char* other : {"RateUs", "Startup"})
      if (!game->engine().scenes().IsRegistered(other)) game->RegisterScene(other, [](Engine&) {});
    // As the start-up scene leaves it for every later scene.
    game->engine().CreateObject(DeveloperKeys::kObjectName).AddComponent<DeveloperKeys>();
    game->Boot(MenuLayout::kSceneName);
    game->RunFrames(1);
  }
  // Back to the menu, as the home button does, so it reads the progress again.
  void Reenter() {
    game->engine().scenes().LoadScene(MenuLayout::kSceneName);
    game->RunUntilSceneLoaded(MenuLayout::kSceneName);
    game->RunFrames(1);
  }

  // Any widget of the scene by name, shown or hidden.
  GameObject& Object(std::string_view name) const {
    for (RectTransform* rt : game->engine().FindComponents<RectTransform>(true))
      if (rt->game_object().name() == name) return rt->game_object();
    throw std::runtime_error("no object named '" + std::string(name) + "' in the scene");
  }
  bool Shown(std::string_view name) const { return Object(name).active_in_hierarchy(); }
  float X(std::string_view name) const {
    return Object(name).RequireComponent<RectTransform>().anchored_position().x;
  }
  const std::string& TextOf(std::string_view name) const {
    return Object(name).RequireComponent<Text>().text();
  }
  // The completed-of-total label of a difficulty button.
  const std::string& CountOf(std::string_view button) const {
    Transform* label = Object(button).transform().Find("Image/Text");
    if (label == nullptr) throw std::runtime_error(std::string(button) + " has no Image/Text");
    return label->game_object().RequireComponent<Text>().text();
  }
  // Resources of the test's own in the folder, with the game's sounds, so every effect has a clip
  // of known length.
  void UseResources(const TempFolder& folder) {
    std::filesystem::copy(std::filesystem::path(TORVA_RESOURCES_DIR) / "Sounds",
                          folder.path() / "Sounds", std::filesystem::copy_options::recursive);
    resources_root = folder.path();
  }
  std::string scene() const { return game->engine().scenes().current_scene(); }

  std::filesystem::path resources_root;  // empty: the shipped resources
  std::string language = "English";
  LocalDateTime now{2024, 2, 14, 12, 0, 0};  // day 45
  ScreenSize screen{1080, 1920};
  bool developer_mode = false;
  std::unique_ptr<HeadlessGame> game;
};

}  // namespace torva::testing
