// The navigation between levels.
#include "navigation/level_navigation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/share_code.h"
#include "engine/engine.h"
#include "levels/game_manager.h"
#include "persistence/progress.h"

namespace torva {
namespace {

void Load(const char* scene) {
  Engine::Current().scenes().LoadScene(scene);
}

void LoadWithDetour() {
  Load(LevelNavigation::IsRateUsLevel() ? LevelNavigation::kRateUsScene
                                        : LevelNavigation::kGameScene);
}

void WriteLog(const std::string& line) {
  Engine::Current().log().Info(line);
}

// Next and previous on the daily level move along the daily list. A daily position is no
// catalogue index, so neither the last level played nor the difficulty may follow it.
void StepDailyLevel(std::int32_t step) {
  const std::int64_t to = std::int64_t{GameManager::CurrentLevel} + step;
  if (to < 0 || to > std::numeric_limits<std::int32_t>::max()) return;
  GameManager::CurrentLevel = static_cast<std::int32_t>(to);
  WriteLog("New level = " + std::to_string(GameManager::CurrentLevel) + " | " +
           DifficultyName(GameManager::CurrentDifficulty));
  Load(LevelNavigation::kGameScene);
}

}  // namespace

void LevelNavigation::LoadHome() {
  // The other loads clear the code, so the flag alone may be left over from an earlier board.
  Load(GameManager::IsSharedBoard() && GameManager::SharedFromEditor ? kEditorScene : kMenuScene);
}

bool LevelNavigation::IsRateUsLevel() {
  const std::int32_t level = GameManager::CurrentLevel;
  return !Progress::game().IsRateUs && GameManager::CurrentDifficulty != Difficulty::PRACTICE &&
         level > 4 && (level - 5) % 10 == 0;
}

void LevelNavigation::LoadLevel(std::int32_t /*lvl*/) {
  GameManager::IsDailyLevel = false;
  GameManager::SharedCode.clear();
  Progress::game().LastLevelPlayed = GameManager::CurrentLevel;
  Load(kGameScene);
}

void LevelNavigation::LoadLevel(Difficulty dif, std::int32_t lvl) {
  GameManager::IsDailyLevel = false;
  GameManager::CurrentDifficulty = dif;
  LoadLevel(lvl);
}

void LevelNavigation::LoadLevelFromShop(std::int32_t lvl) {
  GameManager::IsDailyLevel = false;
  GameManager::SharedCode.clear();
  GameManager::CurrentLevel = GameManager::GetLevel(GameManager::CurrentDifficulty, lvl);
  Progress::game().LastLevelPlayed = GameManager::CurrentLevel;
  WriteLog("Load level " + std::to_string(lvl) + " -> " +
           std::to_string(GameManager::CurrentLevel) + " | " +
           DifficultyName(GameManager::CurrentDifficulty));
  LoadWithDetour();
}

void LevelNavigation::LoadNextLevel() {
  if (GameManager::IsSharedBoard()) return;
  if (GameManager::IsDailyLevel) {
    StepDailyLevel(1);
    return;
  }
  // Past the last level there is no file and no completion flag to set.
  if (!GameManager::NextLevelExists()) return;
  GameManager::CurrentLevel += 1;
  Progress::game().LastLevelPlayed = GameManager::CurrentLevel;
  GameManager::CheckLevelDifficulty();
  WriteLog("New level = " + std::to_string(GameManager::CurrentLevel) + " | " +
           DifficultyName(GameManager::CurrentDifficulty));
  LoadWithDetour();
}

void LevelNavigation::LoadPrevLevel() {
  if (GameManager::IsSharedBoard()) return;
  if (GameManager::IsDailyLevel) {
    StepDailyLevel(-1);
    return;
  }
  if (GameManager::CurrentLevel <= 0) return;
  GameManager::CurrentLevel -= 1;
  // From a difficulty's first level this steps back into the previous difficulty's range.
  if (GameManager::CurrentLevel < GameManager::kTotalLevels)
    GameManager::CurrentDifficulty = GameManager::DifficultyOfLevel(GameManager::CurrentLevel);
  LoadLevel(GameManager::CurrentLevel);
}

void LevelNavigation::LoadLastLevel() {
  GameManager::IsDailyLevel = false;
  GameManager::SharedCode.clear();
  const std::int32_t last =
      std::clamp(Progress::game().LastLevelPlayed, 0, GameManager::kTotalLevels - 1);
  GameManager::CurrentLevel = last;
  // The label and the completion record are computed against the difficulty, which a restart
  // of the program has set back to PRACTICE.
  GameManager::CurrentDifficulty = GameManager::DifficultyOfLevel(last);
  Load(kGameScene);
}

void LevelNavigation::LoadDailyLevel(std::int32_t lvl) {
  GameManager::CurrentLevel = lvl;
  GameManager::IsDailyLevel = true;
  GameManager::SharedCode.clear();
  Load(kGameScene);
}

void LevelNavigation::LoadSharedBoard(const std::string& code, SharedOrigin origin) {
  BoardFromShareCode(code);  // a bad code goes back to the caller before anything changes
  GameManager::IsDailyLevel = false;
  GameManager::SharedCode = code;
  GameManager::SharedFromEditor = origin == SharedOrigin::Editor;
  WriteLog("Shared board " + code);
  Load(kGameScene);
}

void LevelNavigation::RestartLevel() {
  if (GameManager::IsSharedBoard())
    LoadSharedBoard(GameManager::SharedCode,
                    GameManager::SharedFromEditor ? SharedOrigin::Editor : SharedOrigin::Link);
  else if (GameManager::IsDailyLevel)
    LoadDailyLevel(GameManager::CurrentLevel);
  else
    LoadLevel(GameManager::CurrentLevel);
}

}  // namespace torva
