// Test support: what a progress database holds for the practice levels, read back by a new run
// of the game on it, as the next start of the game would read it.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"
#include "persistence/sqlite_key_value_store.h"
#include "scenes/game_scenes.h"

namespace torva::testing {

inline std::vector<bool> StoredPractice(const std::filesystem::path& database, int levels = 5) {
  auto store = std::make_shared<SqliteKeyValueStore>(database);
  HeadlessGame::Options options;
  options.resources_root = TORVA_RESOURCES_DIR;
  options.external_store = store;
  HeadlessGame game(options);
  RegisterGameScenes(game.engine().scenes());
  game.Boot("Startup");
  game.RunFrames(1);
  std::vector<bool> out;
  for (int i = 0; i < levels; ++i)
    out.push_back(Progress::game().GetLevel(Difficulty::PRACTICE, i));
  GameManager::ResetSelection();
  return out;
}

}  // namespace torva::testing
