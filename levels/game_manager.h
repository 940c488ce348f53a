// The level catalogue: the current selection and the numbering of levels by difficulty.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "levels/difficulty.h"

namespace torva {

// Static only. One ordered level set, addressed by a global index from 0; each difficulty owns a
// consecutive range of it, numbered from 1 for the player. The selection lives for the whole run
// and is never saved (Progress remembers the last level played).
class GameManager {
 public:
  GameManager() = delete;

  static inline Difficulty CurrentDifficulty = Difficulty::PRACTICE;
  // A global index, or the position in the daily list while IsDailyLevel is set.
  static inline std::int32_t CurrentLevel = 0;
  static inline bool IsDailyLevel = false;
  // The share code of the board in play when it came from one (torva --board, the page's
  // #b=), which neither index nor difficulty names; empty for the catalogue and the daily list.
  static inline std::string SharedCode;
  static bool IsSharedBoard() { return !SharedCode.empty(); }
  // The shared board in play was started by the editor's PLAY: the way back is the editor.
  static inline bool SharedFromEditor = false;
  static inline const std::map<Difficulty, std::int32_t> LevelsCount = {
      {Difficulty::PRACTICE, 10}, {Difficulty::EASY, 280},  {Difficulty::NORMAL, 280},
      {Difficulty::HARD, 280},    {Difficulty::SUPER, 280}, {Difficulty::MONSTER, 280},
      {Difficulty::ALIEN, 290}};
  static constexpr std::int32_t kTotalLevels = 1700;

  // The global index of level number lvl (from 1) of dif; logs "Real Level Is " + the result.
  // std::out_of_range for a difficulty outside the enum or a result that does not fit an int.
  static std::int32_t GetLevel(Difficulty dif, std::int32_t lvl);
  // CurrentLevel's index within CurrentDifficulty (0 for its first level).
  static std::int32_t GetLevelFromDifficulty();
  // "EASY 5" for the fifth EASY level.
  static std::string GetLevelName();
  // Moves CurrentDifficulty one step up when CurrentLevel has run past the end of its range.
  static void CheckLevelDifficulty();
  // False only on the last ALIEN level (or past it).
  static bool NextLevelExists();

  // The first global index of dif: the sum of the counts below it. std::out_of_range for a
  // difficulty outside the enum.
  static std::int32_t FirstLevelIndex(Difficulty dif);
  // The difficulty whose range holds a global index; std::out_of_range outside 0 ... 1699.
  static Difficulty DifficultyOfLevel(std::int32_t global_index);
  // Back to the start values: PRACTICE, level 0, not daily, no shared board (nor from the editor).
  static void ResetSelection();
};

}  // namespace torva
