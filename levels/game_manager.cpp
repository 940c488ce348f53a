// The level catalogue's numbering.
#include "levels/game_manager.h"

#include <limits>
#include <stdexcept>

#include "engine/engine.h"

namespace torva {
namespace {

// Catalogue lines go to the running engine's log; without an engine (a tool's arithmetic) they
// have nowhere to go.
void WriteLog(const std::string& line) {
  if (Engine::HasCurrent()) Engine::Current().log().Info(line);
}

// The shared guard for a difficulty outside the enum: it throws instead of giving a count, and
// FirstLevelIndex calls it for that check alone.
std::int32_t CountOf(Difficulty dif) {
  const auto it = GameManager::LevelsCount.find(dif);
  if (it == GameManager::LevelsCount.end())
    throw std::out_of_range("unknown difficulty " + DifficultyName(dif));
  return it->second;
}

}  // namespace

std::int32_t GameManager::FirstLevelIndex(Difficulty dif) {
  CountOf(dif);  // refuses a value outside the enum
  // Adds up the counts of the lower difficulties: HARD starts at 10 + 280 + 280 = 570.
  std::int32_t first = 0;
  for (const auto& [d, count] : LevelsCount)
    if (d < dif) first += count;
  return first;
}

// The map runs in ascending order, so the first range whose end lies above the index is the right
// one. EASY ends at 290, so 289 is EASY and 290 is NORMAL.
Difficulty GameManager::DifficultyOfLevel(std::int32_t global_index) {
  if (global_index >= 0)
    for (const auto& [d, count] : LevelsCount)
      if (global_index < FirstLevelIndex(d) + count) return d;
  throw std::out_of_range("level " + std::to_string(global_index) + " is outside the catalogue");
}

std::int32_t GameManager::GetLevel(Difficulty dif, std::int32_t lvl) {
  // Computed in 64 bits so that an extreme lvl reaches the range check instead of overflowing.
  // EASY level 5 gives 10 + 5 - 1 = 14.
  const std::int64_t result = std::int64_t{FirstLevelIndex(dif)} + lvl - 1;
  if (result < std::numeric_limits<std::int32_t>::min() ||
      result > std::numeric_limits<std::int32_t>::max())
    throw std::out_of_range("level number " + std::to_string(lvl) + " is out of range");
  WriteLog("Real Level Is " + std::to_string(result));
  return static_cast<std::int32_t>(result);
}

std::int32_t GameManager::GetLevelFromDifficulty() {
  return static_cast<std::int32_t>(std::int64_t{CurrentLevel} - FirstLevelIndex(CurrentDifficulty));
}

std::string GameManager::GetLevelName() {
  return DifficultyName(CurrentDifficulty) + " " +
         std::to_string(std::int64_t{GetLevelFromDifficulty()} + 1);
}

void GameManager::CheckLevelDifficulty() {
  // Read once, so a call moves at most one step. The limits below repeat the sizes in LevelsCount
  // and must change with them: at global level 290, EASY has index 280 and becomes NORMAL. ALIEN
  // stays, having nothing above it.
  const std::int32_t index = GetLevelFromDifficulty();
  if (CurrentDifficulty == Difficulty::PRACTICE) {
    if (index > 9) CurrentDifficulty = Difficulty::EASY;
  } else if (index >= 280 && CurrentDifficulty != Difficulty::ALIEN) {
    CurrentDifficulty = static_cast<Difficulty>(static_cast<std::int32_t>(CurrentDifficulty) + 1);
  }
}

bool GameManager::NextLevelExists() {
  // ALIEN has 290 levels, so index 289 is its last, global level 1699. This number too must follow
  // LevelsCount.
  return !(CurrentDifficulty == Difficulty::ALIEN && GetLevelFromDifficulty() >= 289);
}

void GameManager::ResetSelection() {
  CurrentDifficulty = Difficulty::PRACTICE;
  CurrentLevel = 0;
  IsDailyLevel = false;
  SharedCode.clear();
  SharedFromEditor = false;
}

}  // namespace torva
