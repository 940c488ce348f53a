// Test support: what a progress database holds, read back by a new run of the game on it, as the
// next start of the game would read it.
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

// The game record as the next start of the game reads it from the database.
inline Progress::Game StoredGame(const std::filesystem::path& database) {
  auto store = std::make_shared<SqliteKeyValueStore>(database);
  HeadlessGame::Options options;
  options.resources_root = TORVA_RESOURCES_DIR;
  options.external_store = store;
  HeadlessGame game(options);
  RegisterGameScenes(game.engine().scenes());
  game.Boot("Startup");
  game.RunFrames(1);
  Progress::Game record = Progress::game();
  GameManager::ResetSelection();
  return record;
}

// The completion flags of the first practice levels.
inline std::vector<bool> StoredPractice(const std::filesystem::path& database, int levels = 5) {
  const Progress::Game record = StoredGame(database);
  std::vector<bool> out;
  for (int i = 0; i < levels; ++i) out.push_back(record.GetLevel(Difficulty::PRACTICE, i));
  return out;
}

}  // namespace torva::testing
