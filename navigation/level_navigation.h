// Changing the current level: each operation sets the catalogue's selection and loads the game
// scene, or at the rate-us levels the rate-us scene first.
#pragma once

#include <cstdint>
#include <string>

#include "levels/difficulty.h"

namespace torva {

// Static only; the catalogue's navigation, above the progress store (it writes the last level
// played). Scenes load at the end of the running engine's frame.
class LevelNavigation {
 public:
  LevelNavigation() = delete;

  static constexpr const char* kGameScene = "GameLevel";
  static constexpr const char* kRateUsScene = "RateUs";
  static constexpr const char* kMenuScene = "Menu";
  static constexpr const char* kEditorScene = "Editor";

  // Who started a shared board, which decides where its way back goes.
  enum class SharedOrigin { Link, Editor };

  // Plays CurrentLevel (the argument is not used): clears the daily flag, records the last
  // level played, loads "GameLevel".
  static void LoadLevel(std::int32_t lvl);
  // The same after setting CurrentDifficulty to dif.
  static void LoadLevel(Difficulty dif, std::int32_t lvl);
  // The level list's choice of level number lvl (from 1) of CurrentDifficulty.
  static void LoadLevelFromShop(std::int32_t lvl);
  // The level after the current one, crossing into the next difficulty. Does nothing on the
  // last catalogue level, which has no next. On the daily level: the next daily level, with
  // the difficulty and the last level played left as they are.
  static void LoadNextLevel();
  // The level before, stepping back into the last level of the previous difficulty from a
  // difficulty's first level; does nothing at global index 0. On the daily level: the previous
  // daily level (nothing at the first), with the difficulty and the last level played left as
  // they are.
  static void LoadPrevLevel();
  // Continues the last level played, with the difficulty whose range holds it. Before any level
  // was played (or for a stored index outside the catalogue) the nearest catalogue level.
  static void LoadLastLevel();
  // Plays position lvl of the daily list; difficulty and last level played stay as they are.
  static void LoadDailyLevel(std::int32_t lvl);
  // Plays the board of a share code (core/share_code.h), which has no level before or after it:
  // next and previous do nothing on it. The difficulty, the index and the last level played
  // stay as they are. ShareCodeError naming the fault for a bad code, with nothing changed.
  static void LoadSharedBoard(const std::string& code, SharedOrigin origin = SharedOrigin::Link);
  // The way back from the level in play (HOME, Back): the editor for a board its PLAY started,
  // which opens on that board so the player can change it; else the menu.
  static void LoadHome();
  // Loads the current level again, the daily level and a shared board (with its origin) included.
  static void RestartLevel();

  // The rate-us detour: true at global indices 15, 25, 35 ... outside PRACTICE until the player
  // has once gone to the store page.
  static bool IsRateUsLevel();
};

}  // namespace torva
